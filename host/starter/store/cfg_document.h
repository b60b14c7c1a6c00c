#pragma once
// Placeholder: the configuration document model lands with the host.
