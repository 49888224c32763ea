#include "slips/RegistroBoletos.h"

#include "frame/shell/RegistroTelas.h"
#include "platform/db/Consulta.h"
#include "platform/db/Esquema.h"
#include "slips/impressos2/BoletosImpressos2.h"
#include "slips/preimpresso/ImpBloquete.h"
#include "slips/proprio/ConfigBoleto.h"
#include "slips/remessa/FormBoletoACBR.h"

#include <mutex>

namespace zv::boletos {

void registraTelas()
{
    static std::once_flag passos;
    std::call_once(passos, [] {
        // A return record's key holds the account now (ux_Retorno_conta, made by the schema): the
        // older key of slip number and occurrence alone goes, so another account's slip of the same
        // number is stored.
        zv::db::registraPassoAtualizacao(QStringLiteral("2026-12-26.01 Retorno: a chave do registro leva a conta"),
                                         [](const QSqlDatabase& db) {
                                             zv::db::executa(db, QStringLiteral("DROP INDEX IF EXISTS ux_Retorno_registro"));
                                         });
        // A slip's list of documents is kept whole: its reprint names every document the first
        // print named (the column had a width of 200 characters).
        zv::db::registraPassoAtualizacao(QStringLiteral("2026-12-26.11 Boleto: lista de documentos sem largura"),
                                         [](const QSqlDatabase& db) {
                                             zv::db::alteraTipoColuna(db, QStringLiteral("Boleto"),
                                                                      QStringLiteral("docsSelecionados"), QStringLiteral("TEXT"));
                                         });
    });
    registraTela(QStringLiteral("MiBoleto"), [](QWidget* pai) { return new TfrmConfigBoleto(pai); });
    registraTela(QStringLiteral("miBloquete"), [](QWidget* pai) { return new TFrmImpBloquete(pai); });
    registraTela(QStringLiteral("MiBoletos2"), [](QWidget* pai) { return new TFrmBoletosImpressos2(pai); });
    registraTela(QStringLiteral("MiBoletos3"), [](QWidget* pai) { return new TFormBoletoACBR(pai); });
}

} // namespace zv::boletos
