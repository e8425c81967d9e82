#include "core/error.h"
#include "core/tables/sheet_tables.h"

namespace zelmar {

// placeholder until the sign-off tables land
void render_sign_off(const SignOffSheet&, OutputBatch&) { throw Error("责任表尚未实现"); }

}  // namespace zelmar
