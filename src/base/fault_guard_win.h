// A guard around a call into the host that may raise a structured exception.
#pragma once

namespace tw {

// Calls fn(arg); a structured exception raised inside is swallowed and
// answered with false.
bool CallSwallowingFaults(void (*fn)(void*), void* arg);

} // namespace tw
