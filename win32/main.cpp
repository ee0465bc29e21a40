/*
 * Enters the program through Run, whose result becomes the exit code.
 */
#include "win32/form1.h"

#include <windows.h>

int WINAPI wWinMain(HINSTANCE hInstance, HINSTANCE /*hPrevInstance*/, LPWSTR /*lpCmdLine*/,
                    int nShowCmd)
{
    return flagwright::win32::Run(hInstance, nShowCmd);
}
