-- Three fragments of 50 points each.
for _ = 1, 3 do
    this.Points:Add(50, "bronze")
end
