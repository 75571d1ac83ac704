model Elements "Components, modifications and redeclarations"
  Real x;
  Real y, z "two";
  Real[3] v;
  Real w[2, 3](each start = 0, fixed = true) = ones(2, 3) "doc" annotation(Evaluate = true);
  parameter Real p = 1;
  constant Integer n := 3;
  discrete Boolean b;
  input Real u;
  output Real o;
  flow Real f;
  stream Real s;
  flow parameter input Real fpi;
  stream constant output Real sco;
  parameter Real k(start = 1) = 2 if n > 2 "conditional";
  Real c if b annotation(ci = 1);
  Real c2 if b "d" annotation(ci = 2);
  Real c3 if b;
  .Modelica.SIunits.Voltage vv;
  A.B[:] ab;
  Real m1(redeclare type T = Real, final k = 1, each l(start = 2) = 3 "c");
  Real m2(replaceable model M = N, each final replaceable Real q = 2 constrainedby Real);
  Real m3(redeclare each final replaceable model M = N constrainedby N(k = 1));
  Real m4(redeclare final Real q "x", redeclare each Real r annotation(x = 1));
  Real m5(redeclare replaceable type T = enumeration(a, b));
  Real m6(redeclare package P = Q(k = 1) "doc" annotation(y = 2));
  Real m7(redeclare model M = N[2](k = 3));
  Real m8(final replaceable package P = Q);
  Real m9(a.b.c = 1, d(e = 2), f, g = if h then 1 else 2);
  Real m10(start := 2);
  Real m11();
  Real m12 = {1, 2};
  Real m13[:] := {1};
  A a(redeclare B b(k = 1) "c" annotation(x = 2));
  A a2(redeclare replaceable Real r = 1 "c" constrainedby Real);
  redeclare Real r1;
  final Real r2;
  inner Real r3;
  outer Real r4;
  inner outer Real r5;
  replaceable Real r6 constrainedby Real;
  replaceable Real r7 constrainedby Real(start = 1) "cc" annotation(cc = 1);
  replaceable Real r8 "a", r9 "b" constrainedby Real;
  replaceable Real r12 constrainedby Real annotation(cc = 2);
  A a10(redeclare type T = Real annotation(a = 1), redeclare type T2 = Real "s" annotation(a = 2),
        redeclare type T3 = Real(min = 0) "s", redeclare type T4 = Real[2] annotation(a = 3),
        redeclare type T5 = Real[2] "s", redeclare type T6 = Real[2] "s" annotation(a = 4),
        redeclare type T7 = Real[2](min = 0) annotation(a = 5), redeclare type T8 = Real[2](min = 0) "s",
        redeclare type T9 = Real[2](min = 0) "s" annotation(a = 6), redeclare type E1 = enumeration(a) annotation(a = 7),
        redeclare type E2 = enumeration(a) "s", redeclare type E3 = enumeration(a) "s" annotation(a = 8));
  redeclare final inner outer replaceable Real r10;
  final inner Real r11;
  replaceable model RM = M constrainedby M "d";
  replaceable model RM2 Real x; end RM2 constrainedby M;
  redeclare replaceable model RM3 end RM3;
  extends Base;
  extends Base2(k = 1) annotation(e = 1);
  extends .Base3(redeclare Real x = 2, final y = 3);
  extends Base4 annotation(e = 2);
  defineunit m;
  defineunit km(exp = "m", weight = 1000);
  defineunit K(exp = "kg.m", weight = 0.5) ;
  annotation(Icon(coordinateSystem(extent = {{-100, -100}, {100, 100}})), Documentation(info = "<html></html>"));
  Real after;
  annotation(second = true);
end Elements;
