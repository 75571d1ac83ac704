/* A file with comments everywhere a comment may stand. */
within /* w */ A /* x */ . /* y */ B;
// before the class
model /* a */ M /* b */ "doc" // c
  // d
  Real /* e */ x /* f */ ; // g
  /* h */ parameter /* i */ Real y = /* j */ 1 /* k */ ;
  /** l **/
equation // m
  // n
  x = /* o */ y; // p
  /* q */
algorithm
  // r
  x := 1; /* s */
  // t
end M /* v */ ; // w
// between classes
/* block */ package /* z */ P
  // inside
end P;
// at the end
/* unclosed? no */
