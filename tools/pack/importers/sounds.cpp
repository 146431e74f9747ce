// "NAME.bank.yaml" is a sound bank, and the sound files that it names are packed inside it:
//
//     events:
//       ui/click: click.wav
//       hit/sword: {samples: [sword1.wav, sword2.wav], is3D: true, minDistance: 8, maxDistance: 40}
//       music/title: {samples: title.ogg, loop: true, fadeOut: 0.5, volume: 0.8}

#include "engine/audio/sound_bank.hpp"
#include "engine/core/format.hpp"
#include "pack/importer.hpp"

namespace quillmoor::pack {
namespace {

using engine::SoundBank;
using engine::SoundEvent;
using engine::SoundRolloff;
using engine::SoundSample;
using engine::SoundTraits;

// Keys that are absent leave the defaults of SoundTraits in place.
SoundTraits ReadTraits(const DataNode& data) {
  data.AllowOnly({"samples", "loop", "is3D", "volume", "fadeOut", "minDistance", "maxDistance", "rolloff"});

  SoundTraits traits;
  if (const DataNode* loop = data.Find("loop")) traits.loop = loop->AsBool();
  if (const DataNode* is3D = data.Find("is3D")) traits.is3D = is3D->AsBool();
  if (const DataNode* volume = data.Find("volume")) traits.volume = volume->AsFloat();
  if (const DataNode* fadeOut = data.Find("fadeOut")) traits.fadeOut = fadeOut->AsFloat();
  if (const DataNode* distance = data.Find("minDistance")) traits.minDistance = distance->AsFloat();
  if (const DataNode* distance = data.Find("maxDistance")) traits.maxDistance = distance->AsFloat();
  if (const DataNode* rolloff = data.Find("rolloff")) {
    const auto parsed = engine::ParseEnum<SoundRolloff>(rolloff->AsText());
    if (!parsed) rolloff->Fail("the roll-off is Linear or Logarithmic");
    traits.rolloff = *parsed;
  }

  // Checked once everything is read, because a bank may give only one of the two distances, which
  // then has to agree with the other's default.
  if (!traits.IsValid()) data.Fail("amounts cannot be negative, and minDistance must be below maxDistance");
  return traits;
}

SoundSample ReadSample(const Source& source, const DataNode& name) {
  auto sample = SoundSample::FromFile(source.ReadOther(name.AsText()));
  // Failing on the name's node ties the message to the entry in the bank and not to the sound
  // file.
  if (!sample) name.Fail(engine::Format("{0} is not a mono or stereo WAV or Ogg Vorbis sound", name.AsText()));
  return std::move(*sample);
}

// An event is a single file name, a list of names, or a map with "samples" and traits; the first
// two forms take default traits. The key "ui/click" becomes "event:/ui/click".
SoundEvent ReadEvent(const Source& source, const DataNode& data) {
  SoundEvent event{"event:/" + data.Key(), data.IsMap() ? ReadTraits(data) : SoundTraits{}, {}};

  const DataNode& samples = data.IsMap() ? data.Require("samples") : data;
  // A single name is viewed as a list of one, so `samples: title.ogg` and `samples: [title.ogg]`
  // mean the same.
  for (const DataNode& name : samples.IsScalar() ? std::span(&samples, 1) : samples.Items()) {
    event.samples.push_back(ReadSample(source, name));
  }
  // Catches an empty list, which the loop above passes over without complaint.
  if (event.samples.empty()) data.Fail("an event needs at least one sample");
  return event;
}

}  // namespace

PACK_IMPORTER(SoundBanks, ".bank.yaml") {
  const DataNode data = source.Yaml();
  data.AllowOnly({"events"});

  SoundBank bank;
  // Events keep the order of the file. One faulty sample refuses the whole bank, since nothing is
  // added until all are read.
  for (const DataNode& event : data["events"].Members()) bank.events.push_back(ReadEvent(source, event));
  source.Add({.type = "TextAsset", .bytes = bank.Encode(), .standalone = true});
}

// The bytes go in as they are, without the decoding that a bank's samples go through.
PACK_IMPORTER(SoundClips, ".wav", ".ogg") { source.Add({.type = "SoundClip", .bytes = source.Bytes()}); }

}  // namespace quillmoor::pack
