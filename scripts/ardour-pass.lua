-- The console-to-Ardour pass, run by scripts/ardour-pass.sh through ardour7-lua:
-- a session on the "None (Dummy)" backend with one audio track and the plug-in,
-- its V0 lane armed for writing while the console puts channel 0 in WRITE and
-- moves fader 0 through Corvala's MIDI loopback, then the lane played back with
-- the channel in READ. Prints what Ardour recorded and what the console's
-- motors were sent.
--
-- Arguments: plug-in format (VST3 or LV2), session folder, MIDI loopback folder.

local format, sessionFolder, loopback = arg[1], arg[2], arg[3]
local positions = { 300, 450, 600 }

-- The interface's messages, written into the loopback's input FIFO.
local function toInterface (...)
  local fifo = assert (io.open (loopback .. "/in", "wb"))
  fifo:write (string.char (...))
  fifo:close ()
end

local function register (reg, index, value)
  toInterface (0xb1, 99, reg, 0xb1, 98, index, 0xb1, 6, value)
end

local function mode (m) register (18, 1, m) end          -- channel 0's automation mode
local function touch (on) register (20, 1, on and 1 or 0) end

local function fader (position)
  toInterface (0x90, 1, (position >> 7) + 1, 0x80, 1, position & 0x7f)
end

-- What Corvala sent the interface so far, and the motor targets of fader 0 in it.
local function interfaceOutput ()
  local file = io.open (loopback .. "/out", "rb")
  if not file then return "" end
  local bytes = file:read ("a")
  file:close ()
  return bytes
end

local function motorTargets (bytes, from)
  local targets = {}
  local i = from + 1
  while i + 5 <= #bytes do
    local a, _, high, b, channel, low = bytes:byte (i, i + 5)
    if a == 0x98 and b == 0x88 and channel == 0 then
      targets[#targets + 1] = ((high & 7) << 7) | low
      i = i + 6
    else
      i = i + 3
    end
  end
  return targets
end

local function transport (roll)
  if roll then
    Session:request_roll (ARDOUR.TransportRequestSource.TRS_UI)
  else
    Session:request_stop (false, false, ARDOUR.TransportRequestSource.TRS_UI)
  end
end

--------------------------------------------------------------------------------
assert (AudioEngine:set_backend ("None (Dummy)", "", ""), "no dummy backend")
assert (create_session (sessionFolder, "console-pass", 48000), "the session could not be created")

local track = Session:new_audio_track (2, 2, nil, 1, "Console", ARDOUR.PresentationInfo.max_order,
                                       ARDOUR.TrackMode.Normal, true):front ()
local pluginType = format == "LV2" and ARDOUR.PluginType.LV2 or ARDOUR.PluginType.VST3
local processor = ARDOUR.LuaAPI.new_plugin (Session, "QuonArkbase", pluginType, "")
assert (not processor:isnil (), "QuonArkbase (" .. format .. ") was not found")
assert (track:add_processor_by_index (processor, 0, nil, true))

-- V0 is the VST3's first parameter; the LV2 publishes its parameters as
-- properties, named after their identifiers.
local automatable = processor:to_insert ():to_automatable ()
local v0, controls = nil, 0
for parameter in automatable:all_automatable_params ():iter () do
  local control = automatable:automation_control (parameter, false)
  controls = controls + 1
  if format == "LV2" and control:name ():sub (-3) == ":V0" then v0 = control end
end
if format == "VST3" then
  v0 = automatable:automation_control (Evoral.Parameter (ARDOUR.AutomationType.PluginAutomation, 0, 0), false)
end
assert (v0 and not v0:isnil (), "no V0 parameter")
local list = v0:alist ()
print (string.format ("QuonArkbase %s: %d automatable controls; V0 is \"%s\"", format, controls, v0:name ()))

-- The link to Corvala comes up, the console's MIX goes on and the plug-in
-- sends the global mode reset about half a second later.
sleep (3)
toInterface (0xb1, 99, 32, 0xb1, 98, 10, 0xb1, 6, 0, 0xb1, 38, 1)
sleep (2)

-- Writing: V0 armed, channel 0 in WRITE, fader 0 touched and moved while rolling.
v0:set_automation_state (ARDOUR.AutoState.Write)
mode (1)
sleep (1)
transport (true)
sleep (1)
touch (true)
for _, position in ipairs (positions) do
  fader (position)
  sleep (1)
  print (string.format ("fader 0 at %d: Ardour's V0 reads %.4f", position, v0:get_value ()))
end
touch (false)
sleep (0.5)
transport (false)
sleep (1)

local recorded = list:size ()
print (string.format ("recorded on V0: %d points", recorded))
for event in list:events ():iter () do
  print (string.format ("  sample %d  %.4f", event.when:samples (), event.value))
end

-- Playing back: channel 0 in READ, the lane from the start. With nothing
-- recorded, a drawn lane (0.5, then 0.25) shows that playback still works.
if recorded == 0 then
  print ("nothing recorded: playing back a drawn lane (0.5, then 0.25) instead")
  local rate = Temporal.timecnt_t (Session:nominal_sample_rate ())
  list:add (Temporal.timepos_t (0), 0.5, false, false)
  list:add (Temporal.timepos_t (0) + rate, 0.5, false, false)
  list:add (Temporal.timepos_t (0) + rate:scale (Temporal.ratio (3, 2)), 0.25, false, false)
end
v0:set_automation_state (ARDOUR.AutoState.Play)
mode (3)
sleep (1)
Session:request_locate (0, false, ARDOUR.LocateTransportDisposition.MustStop, ARDOUR.TransportRequestSource.TRS_UI)
sleep (1)
local mark = #interfaceOutput ()
transport (true)
sleep (4)
transport (false)
sleep (1)

local played = motorTargets (interfaceOutput (), mark)
print (string.format ("played back: %d motor targets for fader 0: %s", #played, table.concat (played, " ")))

Session:save_state ("", false, false, false, false, false)
close_session ()
print ("session closed")
