#!/usr/bin/env python3
"""Writes a generated library set for timing how fast the kernel loads
Modelica files: about SIZE_MB of source in FILES files, one top-level package
each, in the style of real libraries (units, records, connectors, arrays of
components, replaceable and redeclared classes, extends with modifiers).

    bench/ParserBenchLibrary.py OUT_DIR [SIZE_MB [FILES]]

then, for example,

    time build-release/bin/TessaryX OUT_DIR/*.mo
    time build-release/bin/TessaryX +reparse=false OUT_DIR/*.mo
"""

import os
import sys


def model(lib, p, m):
    name = f"M{m}"
    s = [f'    model {name} "generated model {lib}.{p}.{m}"\n',
         f"      extends Interfaces.PartialTwoPin(v(start = 0, nominal = 1e-3), final n = {m % 5 + 1});\n",
         "      import SI = Units;\n",
         f"      replaceable model Inner = Interfaces.Resistor(R = {m}.5) constrainedby Interfaces.PartialTwoPin;\n"]
    for k in range(16):
        s.append(f'      parameter SI.Resistance R{k} = {k}.25e-1 "resistance {k}" annotation(Dialog(group = "Parameters"));\n')
        s.append(f'      SI.Voltage v{k}[8](each start = 0, each fixed = {"true" if k % 2 else "false"}) "state {k}";\n')
    s.append("      Interfaces.Pin pins[4];\n")
    s.append("      Inner inner1(redeclare package Medium = Media.Water, R = 2);\n")
    s.append("      Data.Point pt(x = 1, y = {1, 2, 3});\n")
    s.append("    equation\n")
    for k in range(16):
        s.append(f"      der(v{k}[1]) = -R{k} * v{k}[1] + sin(time) * 2.0 - v{k}[2] / (1 + R{k}^2); // equation {k}\n")
        s.append(f"      for i in 2:8 loop\n        der(v{k}[i]) = v{k}[i - 1] - v{k}[i];\n      end for;\n")
        s.append(f"      if time > {k} then\n        R{k} * v{k}[8] = 0;\n      else\n        v{k}[8] = 1e-3;\n      end if;\n")
    s.append("      for i in 1:3 loop\n        connect(pins[i], pins[i + 1]) annotation(Line(points = {{0, 0}, {10, 10}}, color = {0, 0, 255}));\n      end for;\n")
    s.append("    /* a block comment\n       over two lines */\n")
    s.append(f'    annotation(Icon(graphics = {{Rectangle(extent = {{{{-100, -100}}, {{100, 100}}}}, fillColor = {{255, 255, 255}})}}), '
             f'Documentation(info = "<html>{name} of {lib}</html>"));\n')
    s.append(f"    end {name};\n")
    return "".join(s)


def interfaces():
    return """  package Units
    type Voltage = Real(final quantity = "ElectricPotential", final unit = "V");
    type Current = Real(final quantity = "ElectricCurrent", final unit = "A");
    type Resistance = Real(final quantity = "Resistance", final unit = "Ohm", min = 0);
  end Units;
  package Interfaces
    connector Pin
      Units.Voltage v;
      flow Units.Current i;
    end Pin;
    partial model PartialTwoPin
      Units.Voltage v;
      parameter Integer n = 1;
      Pin p, n1;
    equation
      v = p.v - n1.v;
      0 = p.i + n1.i;
    end PartialTwoPin;
    model Resistor
      extends PartialTwoPin;
      parameter Units.Resistance R = 1;
    equation
      v = R * p.i;
    end Resistor;
  end Interfaces;
  package Media
    replaceable package Medium
      constant Real density = 1;
    end Medium;
    package Water
      extends Medium(density = 998);
    end Water;
  end Media;
  package Data
    record Point
      Real x;
      Real y[3];
    end Point;
    function norm
      input Real x[:];
      output Real y;
    algorithm
      y := sqrt(sum(x[i]^2 for i in 1:size(x, 1)));
    end norm;
  end Data;
"""


def library(index, size):
    lib = f"Lib{index}"
    s = [f'package {lib} "generated library {index}"\n', interfaces()]
    p = 0
    length = sum(len(x) for x in s)
    while True:
        sub = f"  package Sub{p}\n" + "".join(model(lib, p, m) for m in range(1)) + f"  end Sub{p};\n"
        if length + len(sub) / 2 > size:
            break
        s.append(sub)
        length += len(sub)
        p += 1
    s.append(f"end {lib};\n")
    return "".join(s)


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    out = sys.argv[1]
    size_mb = float(sys.argv[2]) if len(sys.argv) > 2 else 17
    files = int(sys.argv[3]) if len(sys.argv) > 3 else 320
    os.makedirs(out, exist_ok=True)
    per_file = int(size_mb * 1e6 / files)
    total = 0
    for i in range(files):
        text = library(i, per_file)
        with open(os.path.join(out, f"Lib{i}.mo"), "w") as f:
            f.write(text)
        total += len(text)
    print(f"{files} files, {total / 1e6:.1f} MB in {out}")


if __name__ == "__main__":
    main()
