package Hello "A small example library"
  model FirstOrder "A first-order system"
    parameter Real T = 1 "Time constant";
    Real x(start = 1);
  equation
    T * der(x) = -x;
  end FirstOrder;
end Hello;
