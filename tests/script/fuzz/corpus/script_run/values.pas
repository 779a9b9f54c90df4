var v: Variant; a: array[0..3] of String;
begin v := 'text'; v[1] := 'n'; a[0] := v; v := VarArrayCreate([0, 2], varVariant); v[1] := 9223372036854775807; v[2] := v[1] + 1 end.
