#pragma once
#include "domain/boleto/DAOParcelaBoleto.h"
#include "domain/documentos/ParcelaListada.h"
#include "platform/core/Erro.h"
#include "platform/db/Consulta.h"
#include "platform/db/Transacao.h"

#include <QSqlDatabase>
#include <QString>

namespace zv::teste {

// What the slip screens write over an instalment they listed: the pre-printed slip's note and the
// own slip's renumbered document.
enum class PassoBoleto { ObservacaoPreImpresso, RenumeracaoProprio };

inline const char* nomePasso(PassoBoleto p)
{
    return p == PassoBoleto::ObservacaoPreImpresso ? "observação do boleto pré-impresso" : "documento renumerado pelo boleto próprio";
}

// The step written as those screens write it, on connection `c` (another workstation): instalment
// `nrParcela` of the launch read as a list reads it, claimed as listed and written with `texto`, in
// one transaction.
inline void passoBoleto(const QSqlDatabase& c, PassoBoleto passo, const TChaveDocumento& chave, int nrParcela, const QString& texto)
{
    zv::db::Consulta q(c, QStringLiteral("SELECT ") + zv::dominio::sqlColunasListada(QStringLiteral("A"))
                              + QStringLiteral(" FROM Parcela A WHERE A.dsLancamento = :L AND A.cdPessoa = :P AND A.dsStatus = :S "
                                               "AND A.nrParcelas = :N"));
    q.executa({{"L", chave.dsLancamento}, {"P", chave.cdPessoa}, {"S", chave.dsStatus}, {"N", nrParcela}});
    if (!q.proxima())
        throw zv::Erro(QStringLiteral("parcela %1 do lançamento %2 não encontrada").arg(nrParcela).arg(chave.dsLancamento));
    const TParcelaListada listada = zv::dominio::parcelaListada(q);
    zv::db::Transacao t(c);
    zv::dominio::exigeComoListadas(c, {listada});
    if (passo == PassoBoleto::ObservacaoPreImpresso)
        TDAOParcelaBoleto::AtualizaObservacao(c, chave.cdPessoa, chave.dsLancamento, listada.dsDocumento, texto);
    else
        TDAOParcelaBoleto::TrocaDocumento(c, chave.dsLancamento, chave.cdPessoa, chave.dsStatus, nrParcela, texto);
    t.confirma();
}

} // namespace zv::teste
