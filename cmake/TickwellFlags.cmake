# Flags of our own code. Third-party code (GoogleTest) is built without them.

# Every narrow literal is the CP1251 text the system uses.
set(TW_CHARSET_FLAGS -finput-charset=UTF-8 -fexec-charset=CP1251)

function(tw_own_code target)
  target_compile_options(${target} PRIVATE ${TW_CHARSET_FLAGS} -Wall -Wextra -Werror
                                           -Wno-missing-field-initializers)
  if(WIN32)
    target_compile_definitions(${target} PRIVATE WIN32_LEAN_AND_MEAN NOMINMAX
                                                 _WIN32_WINNT=0x0601 WINVER=0x0601)
  endif()
  if(TW_SANITIZE AND NOT WIN32)
    target_compile_options(${target} PRIVATE -fsanitize=address,undefined
                                             -fno-sanitize-recover=all -fno-omit-frame-pointer)
    target_link_options(${target} PRIVATE -fsanitize=address,undefined)
  endif()
  if(TW_TSAN AND NOT WIN32)
    target_compile_options(${target} PRIVATE -fsanitize=thread -fno-omit-frame-pointer)
    target_link_options(${target} PRIVATE -fsanitize=thread)
  endif()
endfunction()

# Every Windows binary carries its runtime: nothing beyond system DLLs.
function(tw_static_runtime target)
  if(WIN32)
    target_link_options(${target} PRIVATE -static -static-libgcc -static-libstdc++)
  endif()
endfunction()

# A test program's own code is compiled without optimisation: under the sanitizers -O2 takes
# six times as long over a GoogleTest file (four times with mingw), and the code under test
# keeps its own flags. Only the test's files: what it links stays as built.
# Natively, GoogleTest and the standard headers every test file takes are parsed once per
# program; with mingw the header costs more than it saves (a two-core build: 336 s with, 308 s
# without).
function(tw_test_program target)
  target_compile_options(${target} PRIVATE -O0)
  if(NOT WIN32)
    target_precompile_headers(${target} PRIVATE <gtest/gtest.h> <string> <vector>)
  endif()
endfunction()
