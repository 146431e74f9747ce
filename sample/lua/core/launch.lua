-- How this client was started: which player it is, and where the development server listens.

local Launch = {
  player = tonumber(os.getenv("QUILLMOOR_PLAYER")) or 1,
  playerCount = tonumber(os.getenv("QUILLMOOR_PLAYER_COUNT")) or 1,
}

--- The host and port of "game-tcp", "game-kcp", "replication-tcp" or "replication-kcp".
function Launch.Address(service)
  return Const.serverConfig.serverHost, Const.serverConfig.serverPorts[service]
end

return Launch
