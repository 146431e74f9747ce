/*
 * Exposes the HTTP helper's request function to scripts under that same name.
 */
#include "engine/script/binding.hpp"
#include "update/transfer/http_helper.hpp"

namespace quillmoor {

SCRIPT_TABLE(HttpHelper) { type.Function("RequestWWW", &HttpHelper::RequestWWW); }

}  // namespace quillmoor
