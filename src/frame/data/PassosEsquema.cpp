#include "frame/data/PassosEsquema.h"
#include "platform/db/Esquema.h"

#include <QStringList>
#include <mutex>

namespace {

// Columns whose declared type changed after databases were created with the old one: amounts in
// reais became NUMERIC(19,4) (read as zv::Currency); product prices and costs and commission rates
// became DOUBLE (read as double). The price-change record keeps money (its own step below).
struct TipoNovo {
    const char* tabela;
    QStringList colunas;
    const char* tipo;
};

const TipoNovo TiposNovos[] = {
    {"LogEventos", {QStringLiteral("vlValor")}, "NUMERIC(19,4)"},
    {"Grupo", {QStringLiteral("vlComissao"), QStringLiteral("vlComissao1"), QStringLiteral("vlComissao2")}, "DOUBLE"},
    {"Ite_Inventario",
     {QStringLiteral("vlcompra"), QStringLiteral("vlpreco"), QStringLiteral("vlcustomedio"), QStringLiteral("VLATACADO"),
      QStringLiteral("NRCUSTOAQUISICAO")},
     "DOUBLE"},
};

const QStringList PrecosAlteracaoPreco = {
    QStringLiteral("vlPrecoVarejoAntigo"),  QStringLiteral("vlPrecoVarejoNovo"), QStringLiteral("vlPrecoAtacadoAntigo"),
    QStringLiteral("vlPrecoAtacadoNovo"),   QStringLiteral("vlPrecoCompraAntigo"), QStringLiteral("vlPrecoCompraNovo")};

} // namespace

void RegistraPassosEsquema()
{
    static std::once_flag feito;
    std::call_once(feito, [] {
        zv::db::registraPassoAtualizacao(QStringLiteral("2026-12-12.01 tipos decimais: dinheiro, preços e taxas"),
                                         [](const QSqlDatabase& db) {
                                             for (const TipoNovo& t : TiposNovos)
                                                 for (const QString& c : t.colunas)
                                                     zv::db::alteraTipoColuna(db, QString::fromLatin1(t.tabela), c,
                                                                              QString::fromLatin1(t.tipo));
                                         });
        // The price-change record's prices are money (TProdutoAlterado writes zv::Currency).
        zv::db::registraPassoAtualizacao(QStringLiteral("2026-12-12.02 AlteracaoPreco: preços em NUMERIC(19,4)"),
                                         [](const QSqlDatabase& db) {
                                             for (const QString& c : PrecosAlteracaoPreco)
                                                 zv::db::alteraTipoColuna(db, QStringLiteral("AlteracaoPreco"), c,
                                                                          QStringLiteral("NUMERIC(19,4)"));
                                         });
        // The e-mail password is stored encrypted, longer than the 50 characters typed.
        zv::db::registraPassoAtualizacao(QStringLiteral("2026-12-12.03 senha do e-mail cifrada sem largura"),
                                         [](const QSqlDatabase& db) {
                                             zv::db::alteraTipoColuna(db, QStringLiteral("Configuracao"),
                                                                      QStringLiteral("dsSenhaEmail"), QStringLiteral("TEXT"));
                                         });
        // The state portal's password is stored encrypted, longer than the 20 characters typed.
        zv::db::registraPassoAtualizacao(QStringLiteral("2026-12-13.61 senha do portal estadual cifrada sem largura"),
                                         [](const QSqlDatabase& db) {
                                             zv::db::alteraTipoColuna(db, QStringLiteral("Configuracao"),
                                                                      QStringLiteral("nrSenhaNDG"), QStringLiteral("TEXT"));
                                         });
    });
}
