model Equations
  Real x, y, z[3];
equation
  x = 1;
  y = x "d";
  z[1] = y annotation(a = 1);
  z[2] = y "d" annotation(a = 2);
  -x = -y;
  (x, y) = f(z);
  connect(a.p, b.n);
  connect(a[1].p, .b.n[2]) "c";
  connect(a, b) annotation(Line(points = {{0, 0}, {1, 1}}));
  connect(a, b) "c" annotation(l = 1);
  f(x);
  f(x, y = 2) "c";
  g() annotation(g = 1);
  a.b.c(1) "d" annotation(h = 1);
  if x > 1 then
    y = 2;
  end if;
  if x > 1 then
  else
  end if;
  if x > 1 then
  elseif y < 2 then
  end if;
  if x > 1 then
  elseif y < 2 then
    x = 1;
  else
    x = 2;
  end if;
  if a then y = 1; z[1] = 2; else y = 3; end if "c" annotation(i = 1);
  if a then y = 1; elseif b then y = 2; elseif c then y = 3; end if;
  if a then y = 1; elseif b then y = 2; else y = 4; end if annotation(i = 2);
  if a then elseif b then else y = 1; end if "only";
  for i in 1:3 loop
    z[i] = i;
  end for;
  for i in 1:3, j loop
  end for "c";
  for i, j in {1, 2} loop z[i] = j; end for annotation(f = 1);
  for i in 1:3 loop for j in 1:i loop z[j] = 0; end for; end for "c" annotation(f = 2);
  when sample(0, 1) then
    x = pre(x) + 1;
  end when;
  when a then
  end when;
  when a then elsewhen b then end when;
  when {a, b} then reinit(x, 0); elsewhen c then y = 1; elsewhen d then end when "c";
  when a then x = 1; elsewhen b then x = 2; end when annotation(w = 1);
  when a then x = 1; end when "c" annotation(w = 2);
  annotation(eqAnn = 1);
  der(x) = -x;
initial equation
  x = 0;
  annotation(ie = 1);
initial equation
equation
  y = 1;
end Equations;
