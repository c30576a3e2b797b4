#!/usr/bin/env python3
"""Phones following the draw: N server-sent-event streams (4 per loopback address, from 127.0.0.2 on).

Arguments: port, number of clients, the draw as comma-separated numbers. Prints PRET once every client
got its first snapshot, then OK N when each one has seen the whole game, in order, with increasing
sequence numbers. Stops by itself after 80 seconds."""
import asyncio
import json
import sys

import aiohttp


async def suit(session, port, attendu, pret, resultats, i):
    vus = []
    seq = -1
    premier = True
    async with session.get(f"http://127.0.0.1:{port}/flux", timeout=aiohttp.ClientTimeout(total=None)) as r:
        if r.status != 200:
            raise RuntimeError(f"client {i}: statut {r.status}")
        while True:
            ligne = await r.content.readline()
            if not ligne:
                raise RuntimeError(f"client {i}: flux fermé après {len(vus)} numéros")
            ligne = ligne.decode("utf-8").rstrip("\n")
            if not ligne.startswith("data: "):
                continue
            e = json.loads(ligne[6:])
            if e["sequence"] <= seq:
                raise RuntimeError(f"client {i}: séquence {e['sequence']} après {seq}")
            seq = e["sequence"]
            if e["nombre"] != len(e["tires"]) or e["tires"] != attendu[: e["nombre"]]:
                raise RuntimeError(f"client {i}: état faux {e['tires']}")
            if e["nombre"] and e["dernier"] != e["tires"][-1]:
                raise RuntimeError(f"client {i}: dernier faux")
            vus = e["tires"]
            if premier:
                premier = False
                pret.append(i)
            if len(vus) == len(attendu):
                resultats.append(i)
                return


async def principal():
    port, n, ordre = int(sys.argv[1]), int(sys.argv[2]), [int(x) for x in sys.argv[3].split(",")]
    pret, resultats = [], []
    sessions = []
    taches = []
    for i in range(n):
        if i % 4 == 0:
            a = i // 4 + 2
            adresse = f"127.0.{a // 256}.{a % 256}"
            c = aiohttp.TCPConnector(local_addr=(adresse, 0), limit=0, force_close=True)
            sessions.append(aiohttp.ClientSession(connector=c))
        taches.append(asyncio.ensure_future(suit(sessions[-1], port, ordre, pret, resultats, i)))
    try:
        while len(pret) < n:
            fini = [t for t in taches if t.done() and t.exception()]
            if fini:
                raise fini[0].exception()
            await asyncio.sleep(0.05)
        print("PRET", flush=True)
        await asyncio.wait_for(asyncio.gather(*taches), timeout=60)
        print(f"OK {len(resultats)}", flush=True)
    finally:
        for t in taches:
            t.cancel()
        for s in sessions:
            await s.close()


try:
    asyncio.run(asyncio.wait_for(principal(), timeout=80))
except Exception as x:  # noqa: BLE001 - the test shows the reason
    print(f"ECHEC {x!r}", flush=True)
    sys.exit(1)
