# Far scenery in its vertices' own colours, which already hold its light and haze.
name: Custom/Backdrop
passes: [{cull: Off}]
---
#fragment
void main() { outColor = vColor; }
