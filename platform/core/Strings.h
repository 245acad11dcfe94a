#pragma once
// Lists of text lines: TStrings (a persistent list, the kind of a published
// "lines" property) and TStringList (which may keep itself sorted).

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Events.h"
#include "platform/core/Persistent.h"

namespace sumtrace {

class TStrings : public TPersistent {
  SUMTRACE_CLASS(TStrings)
  int Count() const { return static_cast<int>(FLines.size()); }
  const std::string& Strings(int Index) const;
  void SetStrings(int Index, const std::string& Value);
  const std::string& operator[](int Index) const { return Strings(Index); }
  TObject* Objects(int Index) const;
  void SetObjects(int Index, TObject* Value);

  virtual int Add(const std::string& S);
  int AddObject(const std::string& S, TObject* Obj);
  virtual void Insert(int Index, const std::string& S);
  void Delete(int Index);
  void Clear();
  // Index of the first line equal to S (ignoring case), or -1.
  virtual int IndexOf(const std::string& S) const;

  // All lines, each ended by a line feed.
  std::string Text() const;
  // Splits at CR LF, LF or CR.
  void SetText(const std::string& Value);
  void LoadFromFile(const std::string& FileName);
  void SaveToFile(const std::string& FileName) const;  // lines ended by CR LF, written atomically

  void BeginUpdate() { ++FUpdateCount; }
  void EndUpdate();
  void Assign(TPersistent* Source) override;
  const std::vector<std::string>& Lines() const { return FLines; }

  TNotifyEvent OnChange;

protected:
  void Changed();
  void CheckIndex(int Index) const;
  std::vector<std::string> FLines;
  std::vector<TObject*> FObjects;   // not owned

private:
  int FUpdateCount = 0;
};

class TStringList : public TStrings {
  SUMTRACE_CLASS(TStringList)
  bool Sorted() const { return FSorted; }
  void SetSorted(bool Value);
  int Add(const std::string& S) override;
  void Insert(int Index, const std::string& S) override;
  int IndexOf(const std::string& S) const override;
  // In a sorted list: true and the index when S is there, else false and the
  // index where it would go. Comparison ignores case.
  bool Find(const std::string& S, int& Index) const;
  void Sort();

private:
  bool FSorted = false;
};

} // namespace sumtrace
