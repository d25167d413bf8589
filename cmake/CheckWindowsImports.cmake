# Checks that the Windows DLL imports only system DLLs (the GCC runtime and winpthreads are linked in)
# and exports the VST3 entry points. Run with -DOBJDUMP=<objdump> -DDLL=<file>.
cmake_minimum_required(VERSION 3.22)
execute_process(COMMAND ${OBJDUMP} -p ${DLL} OUTPUT_VARIABLE dump RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "${OBJDUMP} -p ${DLL} failed")
endif()

set(system_dlls
    advapi32 comctl32 comdlg32 d2d1 dwrite dxgi gdi32 imm32 kernel32 msvcrt ole32 oleaut32 opengl32
    rpcrt4 setupapi shell32 shlwapi user32 uxtheme version winhttp wininet winmm ws2_32 wsock32)
string(REGEX MATCHALL "DLL Name: [^\r\n]+" imports "${dump}")
set(failed FALSE)
foreach(line ${imports})
    string(REGEX REPLACE "^DLL Name: (.+)\\.[dD][lL][lL]$" "\\1" name "${line}")
    string(TOLOWER "${name}" name)
    message(STATUS "imports ${name}.dll")
    if(NOT name IN_LIST system_dlls)
        message(SEND_ERROR "imports ${line}, which is not a Windows system DLL")
        set(failed TRUE)
    endif()
endforeach()
if(NOT imports)
    message(SEND_ERROR "no imports found")
endif()

# The export table lists "[ordinal] name" lines.
foreach(entry GetPluginFactory InitDll ExitDll)
    if(NOT dump MATCHES "\\[ *[0-9]+\\] ${entry}[\r\n]")
        message(SEND_ERROR "does not export ${entry}")
    endif()
endforeach()
