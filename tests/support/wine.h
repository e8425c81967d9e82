#pragma once

namespace zelmar::testing {

/// True when this Windows build runs under wine rather than on Windows: wine leaves out a few
/// things of the system that some tests need, and those tests say so and skip.
bool under_wine();

}  // namespace zelmar::testing
