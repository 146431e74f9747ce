-- Inside a task, Await(function(done) ... end) returns the arguments of `done` once that has been called.

return function(begin)
  local results
  begin(function(...) results = { count = select("#", ...), ... } end)
  Tasks.WaitUntil(function() return results end)
  return unpack(results, 1, results.count)
end
