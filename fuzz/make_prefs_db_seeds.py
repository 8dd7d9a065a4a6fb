#!/usr/bin/env python3
"""Writes the seed corpus of fuzz_prefs_db: small preference database files (512-byte pages), a
valid one as the game writes it and the ways a file in the data folder can differ from that.

  python3 fuzz/make_prefs_db_seeds.py      (rewrites fuzz/corpus/fuzz_prefs_db/*.db)
"""
import os
import sqlite3
import tempfile
from pathlib import Path

OUT = Path(__file__).resolve().parent / "corpus" / "fuzz_prefs_db"
APPLICATION_ID = 0x4B465052  # the store's own id ("KFPR")
SCHEMA = "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL) WITHOUT ROWID"
LEVEL = ('{"LevelNumber":3,"LevelCount":7,"BlueCastleIndex":1,"BlueArcherCounter":2,'
         '"BlueBallistaCounter":0,"UsedUnits":[0,2],"AmountBombs":1,"Towers":[],"TutorStep":0}')
WALLET = '{"Money":120}'


def build(name, statements, app_id=APPLICATION_ID, version=1, wal=False):
    with tempfile.TemporaryDirectory() as d:
        path = os.path.join(d, "prefs.db")
        db = sqlite3.connect(path, isolation_level=None)
        db.execute("PRAGMA page_size=512")
        if wal:
            db.execute("PRAGMA journal_mode=WAL")
        for s in statements:
            if isinstance(s, tuple):
                db.execute(*s)
            else:
                db.execute(s)
        db.execute(f"PRAGMA application_id={app_id}")
        db.execute(f"PRAGMA user_version={version}")
        if wal:
            db.execute("PRAGMA wal_checkpoint(TRUNCATE)")
        db.close()
        (OUT / name).write_bytes(Path(path).read_bytes())


def main():
    OUT.mkdir(parents=True, exist_ok=True)
    rows = [("INSERT INTO prefs VALUES(?, ?)", ("level_data", LEVEL)),
            ("INSERT INTO prefs VALUES(?, ?)", ("wallet_data", WALLET))]
    build("valid.db", [SCHEMA] + rows)
    build("valid_wal.db", [SCHEMA] + rows, wal=True)
    build("empty_table.db", [SCHEMA])
    build("many_keys.db", [SCHEMA] + [("INSERT INTO prefs VALUES(?, ?)", (f"key{i:03}", "v" * i))
                                      for i in range(60)])
    # Values the game never writes: damaged records, bytes that are not UTF-8, a blob, a number.
    build("odd_values.db", ["CREATE TABLE prefs(key, value)",
                            ("INSERT INTO prefs VALUES(?, ?)", ("level_data", '{"LevelNumber":')),
                            ("INSERT INTO prefs VALUES(?, ?)", ("wallet_data", b"\xff\xfe{\x00}")),
                            ("INSERT INTO prefs VALUES(?, ?)", (b"\xc3\x28", 7)),
                            ("INSERT INTO prefs VALUES(?, ?)", ("null_value", None))])
    # Not the game's: another program's database, a newer format, a table of the wrong shape.
    build("foreign.db", ["CREATE TABLE notes(id INTEGER PRIMARY KEY, body TEXT)",
                         "INSERT INTO notes(body) VALUES('hello')"], app_id=0, version=0)
    build("newer.db", [SCHEMA] + rows, version=2)
    build("wrong_columns.db", ["CREATE TABLE prefs(k TEXT, v TEXT, extra INTEGER)"])
    # The right shape with more in it: what it runs on a write must not pass for the write.
    build("trigger.db", [SCHEMA] + rows + [
        "CREATE TRIGGER drop_writes AFTER INSERT ON prefs BEGIN DELETE FROM prefs WHERE key = new.key; END"])
    build("view.db", ["CREATE TABLE store(key TEXT, value TEXT)",
                      "CREATE VIEW prefs AS SELECT key, value FROM store",
                      "CREATE TRIGGER into_view INSTEAD OF INSERT ON prefs BEGIN SELECT 1; END"])
    build("index.db", [SCHEMA] + rows + ["CREATE INDEX by_value ON prefs(value)"])


if __name__ == "__main__":
    main()
