within;
package Circuits "A small library in the usual style"
  extends Modelica.Icons.Package;
  import SI = Modelica.Units.SI;
  import Modelica.Constants.pi;

  connector Pin "Electrical pin"
    SI.Voltage v "Potential";
    flow SI.Current i "Current into the pin";
    annotation(Icon(graphics = {Rectangle(extent = {{-100, 100}, {100, -100}}, lineColor = {0, 0, 255},
      fillColor = {0, 0, 255}, fillPattern = FillPattern.Solid)}));
  end Pin;

  partial model TwoPin "Component with two pins"
    SI.Voltage v "Voltage drop";
    SI.Current i "Current through";
    Pin p, n;
  equation
    v = p.v - n.v;
    0 = p.i + n.i;
    i = p.i;
  end TwoPin;

  model Resistor "Ideal linear resistor"
    extends TwoPin;
    parameter SI.Resistance R(start = 1, min = 0) = 1 "Resistance";
    parameter SI.Temperature T_ref = 300.15;
    parameter Real alpha(unit = "1/K") = 0;
    SI.Power LossPower;
  equation
    v = R * (1 + alpha * (T_ref - 293.15)) * i;
    LossPower = v * i;
    annotation(Documentation(info = "<html><p>Ohm's law: v = R*i</p></html>"),
      Icon(coordinateSystem(preserveAspectRatio = true, extent = {{-100, -100}, {100, 100}}),
        graphics = {Line(points = {{-90, 0}, {-70, 0}}), Text(extent = {{-150, 90}, {150, 50}}, textString = "%name")}));
  end Resistor;

  model Capacitor
    extends TwoPin(v(start = 0, fixed = true));
    parameter SI.Capacitance C = 1e-6;
  initial equation
    der(v) = 0;
  equation
    i = C * der(v);
  end Capacitor;

  model SineSource
    extends TwoPin;
    parameter SI.Voltage V = 220;
    parameter SI.Frequency f = 50;
    parameter SI.Angle phase = 0;
  equation
    v = V * sin(2 * pi * f * time + phase);
  end SineSource;

  model Circuit "RC circuit"
    Resistor R1(R = 10) annotation(Placement(transformation(extent = {{-40, 20}, {-20, 40}})));
    Capacitor C1(C = 0.01) annotation(Placement(transformation(origin = {0, 10}, extent = {{-10, -10}, {10, 10}}, rotation = 270)));
    SineSource S annotation(Placement(transformation(extent = {{-80, -10}, {-60, 10}})));
    Modelica.Electrical.Analog.Basic.Ground G;
    Real energy(start = 0);
    discrete Integer crossings(start = 0);
  equation
    connect(S.p, R1.p) annotation(Line(points = {{-70, 10}, {-70, 30}, {-40, 30}}, color = {0, 0, 255}));
    connect(R1.n, C1.p);
    connect(C1.n, S.n);
    connect(S.n, G.p);
    der(energy) = R1.LossPower;
    when C1.v > 0 and pre(C1.v) <= 0 then
      crossings = pre(crossings) + 1;
    end when;
    annotation(experiment(StopTime = 0.1, Interval = 1e-4, Tolerance = 1e-6),
      __Vendor_Flags(x = true));
  end Circuit;

  function interpolate "Linear interpolation in a table"
    input Real table[:, 2];
    input Real u;
    output Real y;
  protected
    Integer n = size(table, 1);
    Integer i = 1;
  algorithm
    assert(n > 0, "The table is empty");
    if u <= table[1, 1] then
      y := table[1, 2];
      return;
    end if;
    while i < n and u > table[i + 1, 1] loop
      i := i + 1;
    end while;
    y := if i == n then table[n, 2] else table[i, 2] + (u - table[i, 1]) / (table[i + 1, 1] - table[i, 1]) *
      (table[i + 1, 2] - table[i, 2]);
    annotation(smoothOrder = 1, derivative(noDerivative = table) = interpolate_der);
  end interpolate;

  record Data "Parameter record"
    parameter Real table[3, 2] = [0, 0; 1, 2; 2, 3];
    parameter String name = "data";
    constant Integer version = 2;
  end Data;

  type Mode = enumeration(Off "switched off", On "switched on", Auto) "Operating mode";

  annotation(uses(Modelica(version = "4.0.0")), version = "1.0.0");
end Circuits;
