package External "External clauses"
  function f1 external; end f1;
  function f2 external "C"; end f2;
  function f3 external "C" y = ext(x, 1); end f3;
  function f4 external "C" ext(x) annotation(Library = "m"); end f4;
  function f5 external "FORTRAN 77" a.b[1] = ext() annotation(L = 1); annotation(after = 1); end f5;
  function f6 input Real x; output Real y; external ext(); end f6;
  function f7 input Real x; external "builtin"; annotation(s = 1); end f7;
  function f8 external annotation(x = 1); end f8;
  function f9 input Real x; algorithm x := 1; external "C"; end f9;
  function f10
    input Real x;
    output Real y;
  protected
    Real t;
  external "C" y = ext(x, t, size(x, 1))
    annotation(Include = "#include <x.h>", IncludeDirectory = "modelica://L/Resources/Include");
    annotation(Documentation(info = "f10"));
  end f10;
  function f11 external y = ext(x); end f11;
  function f12 protected Real t; external "C"; end f12;
end External;
