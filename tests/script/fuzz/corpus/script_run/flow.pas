var i, j: Integer;
begin
  for i := 1 to 3 do
    try if i = 2 then continue; j := j + i finally j := j * 2 end;
  try RaiseException('x') except j := Length(ExceptionMessage) end;
  case j of 1..10: j := 0; else j := 1 end;
  while True do ;
end.
