#pragma once
#include "people/pessoas/RegistroPessoa.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

// What the person screens read besides their list, without widgets: the states, a state's
// municipalities, a person's phones and the natural or legal row shown on the data page.
namespace zv::cadastros::leitura {

// The states' abbreviations in order.
QStringList estados(const QSqlDatabase& db);

// A municipality of the state's list: its name and IBGE code.
struct TMunicipio {
    QString nome;
    QVariant codigo;
};
// The state's municipalities ordered by name.
QList<TMunicipio> municipios(const QSqlDatabase& db, const QString& uf);

// The person's phones in their registration order (number, extension, kind).
QList<TTelefonePessoa> telefones(const QSqlDatabase& db, const QVariant& cdPessoa);

// The natural row as the data page shows it: the birth date as "dd/MM/yyyy" (empty when none);
// all empty when the person has no such row.
TDadosFisica fisica(const QSqlDatabase& db, const QVariant& cdPessoa);
// The legal row; all empty when the person has none.
TDadosJuridica juridica(const QSqlDatabase& db, const QVariant& cdPessoa);

// A stored moment's date as "dd/MM/yyyy"; empty when it holds none.
QString data(const QVariant& valor);

} // namespace zv::cadastros::leitura
