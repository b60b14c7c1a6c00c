// What the static C++ runtime would bring into the DLL for messages nobody
// reads. Linked into the DLL only, so these definitions stand in for the
// runtime's own members, which are then never pulled from the archive:
//
// - The default terminate handler prints the type of the exception that
//   ended the program, demangled: the demangler and the printf family it
//   formats with, about 45 KB. Nothing terminates on purpose here (every
//   export catches everything); a terminate aborts without the message.
// - The containers' own errors (a length beyond max_size, a bad index given
//   to at(), a lock the system refused) build exception objects with
//   reference-counted strings: another 60 KB of string code. Each export
//   catches every exception alike and no code catches by type, so they are
//   thrown as std::bad_alloc, the one the runtime has anyway.
#include <cstdlib>
#include <new>

namespace __gnu_cxx {

void __verbose_terminate_handler() {
    std::abort();
}

} // namespace __gnu_cxx

namespace std {

[[noreturn]] void __throw_bad_alloc() {
    throw bad_alloc();
}
[[noreturn]] void __throw_bad_array_new_length() {
    throw bad_alloc();
}
[[noreturn]] void __throw_length_error(const char*) {
    throw bad_alloc();
}
[[noreturn]] void __throw_logic_error(const char*) {
    throw bad_alloc();
}
[[noreturn]] void __throw_out_of_range_fmt(const char*, ...) {
    throw bad_alloc();
}
[[noreturn]] void __throw_system_error(int) {
    throw bad_alloc();
}
[[noreturn]] void __throw_bad_function_call() {
    throw bad_alloc();
}

} // namespace std
