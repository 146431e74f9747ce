#pragma once

#include "engine/core/types/type.hpp"
#include "engine/script/script_callable.hpp"

// Script access to saved fields, driven by their shapes.

namespace engine {

/// False where a script could keep a record after its list or pointer has let go of it.
bool ScriptsCanReach(const Shape& shape);

ScriptCallable DescribedFieldGetter(const TypeInfo& owner, const FieldInfo& field);
ScriptCallable DescribedFieldSetter(const TypeInfo& owner, const FieldInfo& field);

}  // namespace engine
