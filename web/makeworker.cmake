# Writes the site's service worker: the cache name, made from the contents of
# every file that it keeps, and the list of those files before worker.js.
#   cmake -DSITE=DIR -DFILES=a;b;... -DWORKER=sw.js -DSOURCE=worker.js -P makeworker.cmake
set(contents "")
set(list "\"./\"")
foreach(file IN LISTS FILES)
    file(SHA256 ${SITE}/${file} hash)
    string(APPEND contents "${file} ${hash}\n")
    string(APPEND list ", \"${file}\"")
endforeach()
string(SHA256 build "${contents}")
string(SUBSTRING ${build} 0 16 build)
file(READ ${SOURCE} body)
file(WRITE ${SITE}/${WORKER}.new
    "const flagwrightCache = 'flagwright-${build}';\nconst flagwrightFiles = [${list}];\n\n${body}")
file(COPY_FILE ${SITE}/${WORKER}.new ${SITE}/${WORKER} ONLY_IF_DIFFERENT)
file(REMOVE ${SITE}/${WORKER}.new)
