#pragma once

// Attack and release time constants of an envelope follower. A time t in milliseconds gives
// the one-pole coefficient exp(1000 ln(0.368) / (t fs)): after t milliseconds of samples the
// remaining distance to a new input has shrunk to 36.8 % (one analog time constant).
// A time of 0 gives the coefficient 0: the envelope jumps at once.
// Threading: not shared; set on one thread. Nothing allocates.
class EnvelopeDetector
{
public:
    explicit EnvelopeDetector(double sampleRate = 44100.0) : sampleRate(sampleRate) {}

    // Stores the time and recomputes its coefficient. Without `force`, a time equal to the
    // stored one changes nothing; a NaN on either side counts as equal.
    void setAttackTime(double milliseconds, bool force);
    void setReleaseTime(double milliseconds, bool force);

    double getAttackTime() const { return attackMs; }
    double getReleaseTime() const { return releaseMs; }
    double getAttackCoefficient() const { return attackCoefficient; }
    double getReleaseCoefficient() const { return releaseCoefficient; }

private:
    double attackMs = 0.0;
    double releaseMs = 0.0;
    double attackCoefficient = 0.0;
    double releaseCoefficient = 0.0;
    double sampleRate;          // Hz
};
