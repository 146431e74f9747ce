#include "content/resources/lua_holder.hpp"

#include "engine/core/types/describe.hpp"

namespace quillmoor {

ENGINE_RECORD(LuaFileInfo) { type.Field("fileName", &LuaFileInfo::fileName).Field("content", &LuaFileInfo::content); }

ENGINE_TYPE(LuaHolder, Asset) { type.Field("fileInfos", &LuaHolder::fileInfos); }

}  // namespace quillmoor
