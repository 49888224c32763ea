#pragma once
// A store test's change of a person saved as its registry saves it: against the copy the registry
// kept when it showed the person (a save without one is refused).
#include "domain/pessoas/DAOPessoa.h"
#include "people/pessoas/RegistroPessoa.h"

#include <QSqlDatabase>
#include <exception>
#include <functional>

// `d.carregada` as a registry takes it when it shows the person as stored now: the stored rows in the
// form of the role's copy of `d` (`copia`), the kind's documents by the kind stored. When `copia`
// refuses `d` (a number out of range), nothing is kept: the change is refused before it is compared.
template <class Dados>
void carregaComoATela(const QSqlDatabase& db, Dados& d, const std::function<zv::dominio::TCopiaPessoa(const Dados&)>& copia)
{
    zv::dominio::TCopiaPessoa forma;
    try {
        forma = copia(d);
    } catch (const std::exception&) {
        return;
    }
    const QString existir = TDAOPessoa::leCopia(db, d.cdPessoa, forma).pessoa.value(QStringLiteral("Existir")).toString();
    const QString especie = existir == QLatin1String("J") ? QStringLiteral("J") : QStringLiteral("F");
    if (!existir.isEmpty() && especie != forma.especie) {
        forma.especie = especie;
        forma.documentos.reset();
    }
    zv::dominio::TCopiaCarregadaPessoa c;
    c.lido = TDAOPessoa::leCopia(db, d.cdPessoa, forma);
    c.mostrado = c.lido;
    d.carregada = c;
}
