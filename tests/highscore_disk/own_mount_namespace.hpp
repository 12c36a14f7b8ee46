#pragma once
// The test process's own mount namespace, made before any test runs.

namespace vantaborne::testing {

// True when this process has a private mount namespace in which it may mount file systems
// (it runs as root, or with the right to make namespaces).
bool ownMountNamespace();

} // namespace vantaborne::testing
