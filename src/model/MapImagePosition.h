#pragma once
// The current view of a shown map, carried by mosaics and identifier texts.

class MapImagePosition
{
public:
    int id = 0;
    double longitude = 0.0;
    double latitude = 0.0;
    int zoom = 0;
};
