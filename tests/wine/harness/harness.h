#pragma once
// Placeholder: the end-to-end helpers land with the harness.
