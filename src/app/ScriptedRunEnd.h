#pragma once

class Engine;

/// The end of a scripted or autoplay run: frames go on, for at most wallSeconds of wall time,
/// until the network service has sent what was queued, so a run's last events (a completed
/// level) reach the backend. Only for scripted runs: when a player quits, what is still queued
/// is lost, as it always was.
void DrainSendQueue(Engine& engine, double wallSeconds);
