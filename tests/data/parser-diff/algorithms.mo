function Algorithms
  input Real x;
  output Real y;
  output Real z;
protected
  Real t;
algorithm
  y := x;
  y := x "d";
  y := x annotation(a = 1);
  y := x "d" annotation(a = 2);
  a.b[1].c := 2;
  .a.b := 3;
  (y, z) := f(x);
  (y, , z) := f(x) "m";
  (, z) := f(x) annotation(m = 1);
  (y) := f(x) "m" annotation(m = 2);
  () := f();
  f(x);
  f(x) "c";
  f(x) annotation(c = 1);
  f(x) "c" annotation(c = 2);
  break;
  break "b";
  break annotation(b = 1);
  break "b" annotation(b = 2);
  return;
  return "r";
  return annotation(r = 1);
  return "r" annotation(r = 2);
  if x > 0 then
    y := 1;
  elseif x < 0 then
    y := -1;
  elseif x == 0 then
  else
    y := 0;
  end if;
  if x then end if;
  if x then else end if "c";
  if x then elseif y then end if annotation(i = 1);
  if x then y := 1; elseif z then else y := 2; end if "c" annotation(i = 2);
  if x then y := 1; else end if;
  if x then y := 1; elseif z then y := 3; end if;
  if x then y := 1; elseif z then y := 3; else y := 4; end if;
  if x then y := 1; elseif z then y := 3; elseif w then y := 5; end if;
  for i in 1:10 loop
    t := t + i;
  end for;
  for i loop end for;
  for i in 1:2, j in 1:3, k loop t := i * j; end for "c";
  for i in x loop end for annotation(f = 1);
  for i loop end for "c" annotation(f = 2);
  if x then elseif y then else end if;
  while t > 0 loop
    t := t - 1;
    break;
  end while;
  while true loop end while "w" annotation(w = 1);
  while x loop end while annotation(w = 2);
  while x loop end while "w";
  when t > 1 then
    y := 2;
  elsewhen t > 2 then
    y := 3;
  elsewhen t > 3 then
  end when;
  when x then end when;
  when x then y := 1; end when "c";
  when x then elsewhen y then end when annotation(w = 3);
  annotation(algAnn = 1);
initial algorithm
  y := 0;
initial algorithm
algorithm
end Algorithms;
