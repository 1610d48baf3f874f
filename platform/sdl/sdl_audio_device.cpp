/*
 * Runs one SDL output stream whose callback pulls its samples from the mixer. Open prepares the
 * mixer before starting the stream, and Close ends the stream before clearing the mixer. In
 * between, the playback calls change the mixer under SDL's device lock, and while no device is
 * open they do nothing.
 */
#include "platform/sdl/sdl_audio_device.h"

#include <SDL.h>

namespace platform {

SdlAudioDevice::~SdlAudioDevice() {
    Close();
}

bool SdlAudioDevice::Open(std::string* error) {
    if (device_ != 0) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        if (error) *error = std::string("SDL audio failed: ") + SDL_GetError();
        return false;
    }
    SDL_AudioSpec want{};
    want.freq = 48000;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 512;
    want.callback = &SdlAudioDevice::Callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    // No changes allowed: SDL converts our float stereo to whatever the
    // output wants, so the callback always sees the format asked for.
    SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (id == 0) {
        if (error) *error = std::string("no audio output: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    // SDL opens the device paused, so the mixer and channel count can be set without the lock; the
    // callback needs both once playback starts.
    mixer_ = AudioMixer(have.freq);
    channels_ = have.channels;
    device_ = id;
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void SdlAudioDevice::Close() {
    if (device_ == 0) return;
    // Closing ends the callback, so the mixer can then be cleared without the lock.
    SDL_CloseAudioDevice(device_);
    device_ = 0;
    mixer_.StopAll();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioDevice::Callback(void* self, uint8_t* stream, int bytes) {
    auto* device = static_cast<SdlAudioDevice*>(self);
    // Bytes to frames: 4096 bytes are 1024 floats, or 512 stereo frames.
    int frames = bytes / static_cast<int>(sizeof(float)) / device->channels_;
    device->mixer_.Mix(reinterpret_cast<float*>(stream), frames, device->channels_);
}

// SDL holds the device lock while the callback runs; taking it here keeps the
// mixer's voice list consistent.
void SdlAudioDevice::Play(const VoiceStart& voice) {
    if (device_ == 0) return;
    SDL_LockAudioDevice(device_);
    mixer_.Play(voice);
    SDL_UnlockAudioDevice(device_);
}

void SdlAudioDevice::SetRate(VoiceId voice, float rate) {
    if (device_ == 0) return;
    SDL_LockAudioDevice(device_);
    mixer_.SetRate(voice, rate);
    SDL_UnlockAudioDevice(device_);
}

void SdlAudioDevice::Stop(VoiceId voice) {
    if (device_ == 0) return;
    SDL_LockAudioDevice(device_);
    mixer_.Stop(voice);
    SDL_UnlockAudioDevice(device_);
}

void SdlAudioDevice::StopAll() {
    if (device_ == 0) return;
    SDL_LockAudioDevice(device_);
    // Unlike in Close, the stream is still running here, so the lock is needed.
    mixer_.StopAll();
    SDL_UnlockAudioDevice(device_);
}

}  // namespace platform
