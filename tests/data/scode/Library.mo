within;
package Library "A small library of electrical and thermal components"
  import SI = Library.SIunits;
  import Library.Interfaces.{Pin, Bus};

  package SIunits "Units"
    type Voltage = Real(final quantity = "ElectricPotential", final unit = "V");
    type Current = Real(final quantity = "ElectricCurrent", final unit = "A");
    type Temperature = Real(final quantity = "ThermodynamicTemperature", final unit = "K", min = 0.0, displayUnit = "degC");
    type StateSelect = enumeration(never "Never", avoid, default, prefer, always "Always");
  end SIunits;

  record ThermalData "Material data"
    parameter Real c(unit = "J/(kg.K)") = 450 "Specific heat";
    parameter Real rho[2] = {7800, 7900};
  end ThermalData;

  package Interfaces
    connector Pin "Electrical pin"
      SI.Voltage v;
      flow SI.Current i;
    end Pin;
    expandable connector Bus
    end Bus;
    partial model OnePort
      SI.Voltage v "Voltage drop";
      SI.Current i;
      Pin p, n annotation(Placement(transformation(extent = {{-10, -10}, {10, 10}})));
    equation
      v = p.v - n.v;
      0 = p.i + n.i;
      i = p.i;
    end OnePort;
  end Interfaces;

  model Resistor
    extends Interfaces.OnePort(v(start = 0), final i(each nominal = 1));
    parameter SI.Temperature T_ref = 300.15;
    replaceable parameter ThermalData data constrainedby ThermalData(c = 1) "Replaceable data";
    parameter Real R[3](each min = 0) = {1, 2, 3};
  protected
    Real x;
  equation
    v = R[1] * i;
  algorithm
    x := 2 * v;
    when x > 1 then
      x := 0;
    elsewhen x < -1 then
      x := 1;
    end when;
  end Resistor;

  model Circuit
    replaceable model Load = Resistor(R = {2, 2, 2}) constrainedby Interfaces.OnePort;
    Load loads[2](redeclare ThermalData data(c = 2));
    Resistor r1(final T_ref = 293.15) annotation(Dialog(group = "Parts"));
  equation
    connect(loads[1].p, r1.n);
    for i in 1:2, j in 1:1 loop
      loads[i].v = r1.v;
    end for;
    if r1.v > 0 then
      assert(r1.i < 10, "too large");
    elseif r1.v < 0 then
      terminate("negative");
    end if;
  initial equation
    reinit(r1.x, 0);
    annotation(experiment(StopTime = 1), Documentation(info = "<html>circuit</html>"));
  end Circuit;

  impure function fileRead
    input String name;
    output Real y;
  external "C" y = readFile(name) annotation(Library = "files");
    annotation(Include = "#include <files.h>");
  end fileRead;
end Library;
