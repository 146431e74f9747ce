-- Text("Title.Version", "1.0.0") is the localised text of a key, with {0}, {1}, ... filled in.

return function(key, ...)
  local arguments = { ... }
  return (Localization.Get(key):gsub("{(%d)}", function(index) return tostring(arguments[index + 1]) end))
end
