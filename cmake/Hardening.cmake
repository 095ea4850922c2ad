# The hardening a distribution builds its programs with, in the optimised builds
# (_FORTIFY_SOURCE needs the optimiser): checked string and memory functions,
# stack protection, control-flow protection where the processor has it, a
# position-independent program, and relocations made read-only before main().
include(CheckCXXCompilerFlag)
include(CheckPIESupported)

set(optimised $<CONFIG:Release,RelWithDebInfo,MinSizeRel>)
add_compile_options($<${optimised}:-U_FORTIFY_SOURCE> $<${optimised}:-D_FORTIFY_SOURCE=2>
                    $<${optimised}:-fstack-protector-strong>)
check_cxx_compiler_flag(-fcf-protection VEXLORKIT_HAS_CF_PROTECTION)
if(VEXLORKIT_HAS_CF_PROTECTION)
    add_compile_options($<${optimised}:-fcf-protection>)
endif()
add_link_options($<${optimised}:LINKER:-z,relro> $<${optimised}:LINKER:-z,now>)

set(CMAKE_POSITION_INDEPENDENT_CODE ON)
check_pie_supported(LANGUAGES CXX)
