#pragma once
// Where the joystick manager sends a joystick's axis positions: the PTZ
// manager, which owns the dead zone, scaling, inversion and pacing of the
// moves. An interface so that the manager can be given a recorder in tests.

class IJoystickPTZTarget
{
public:
    virtual ~IJoystickPTZTarget() = default;
    // The three current positions, as the joystick gave them; all three 0 is
    // the centring, which stops a running move.
    virtual void moveByJoystick(int x, int y, int z) = 0;
};
