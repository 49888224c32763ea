/*
 * Puts store classifications (TDaoNcm) and the official NCM list (TDaoNcmOficial) behind one
 * class. The first functions forward unchanged; the others reduce the typed text to 8 digits and
 * then ask the list about that code on the run date. Only classificacaoDaListaOficial combines
 * both sources, creating a store record from a list entry.
 */
#include "domain/classificacao/NegNcm.h"

#include "domain/classificacao/DaoNcm.h"
#include "domain/classificacao/DaoNcmOficial.h"
#include "domain/comum/Dominio.h"
#include "frame/util/FuncoesTexto.h"
#include "platform/core/Erro.h"
#include "platform/db/LarguraColuna.h"
#include "platform/db/Relogio.h"
#include "platform/db/Transacao.h"

std::optional<TNcm> TNegNcm::GetNCM(const QString& ncm) { return TDaoNcm::GetNCM(ncm); }
TNcm TNegNcm::GetNCM(int cdCodigo) { return TDaoNcm::GetNCM(cdCodigo); }
QString TNegNcm::getNCMProduto(int cdProduto) { return TDaoNcm::getNCMProduto(cdProduto); }
QString TNegNcm::getCstPis(int cdProduto) { return TDaoNcm::getCstPis(cdProduto); }
QString TNegNcm::getDescricaoCst(const QString& CST) { return TDaoNcm::getDescricaoCst(CST); }
QString TNegNcm::getDescricaoCst_PIS(const QString& CST) { return TDaoNcm::getDescricaoCst_PIS(CST); }
QList<TNcm> TNegNcm::GetNCMsVinculadosAosProdutos() { return TDaoNcm::GetNCMsVinculadosAosProdutos(); }
std::optional<TNcm> TNegNcm::inserirNCM(const TNcm& ncm) { return TDaoNcm::inserirNCM(ncm); }
bool TNegNcm::updateNcmAliquotaPisCofins(const TNcm& ncm) { return TDaoNcm::updateNcmAliquotaPisCofins(ncm); }
int TNegNcm::importaNcmOficial(const QString& caminho) { return TDaoNcmOficial::importa(caminho); }

TNegNcm::SituacaoOficial TNegNcm::situacaoOficial(const QString& ncm)
{
    // Text that is not an 8-digit code comes back empty and skips the date lookup; it then ends as
    // ForaDaLista, or as SemLista when the list has no rows.
    const QString codigo = TDaoNcmOficial::codigo(ncm);
    if (!codigo.isEmpty() && TDaoNcmOficial::vigente(codigo, zv::db::Relogio::dataExecucao()))
        return SituacaoOficial::Vigente;
    return TDaoNcmOficial::quantidade() == 0 ? SituacaoOficial::SemLista : SituacaoOficial::ForaDaLista;
}

QString TNegNcm::descricaoOficial(const QString& ncm)
{
    const QString codigo = TDaoNcmOficial::codigo(ncm);
    return codigo.isEmpty() ? QString() : TDaoNcmOficial::descricao(codigo);
}

std::optional<TNcm> TNegNcm::classificacaoDaListaOficial(const QString& ncm)
{
    // "0101.21.00" becomes "01012100", and this digits-only form is used for both the search and
    // the new record.
    const QString codigo = TDaoNcmOficial::codigo(ncm);
    if (codigo.isEmpty() || !TDaoNcmOficial::vigente(codigo, zv::db::Relogio::dataExecucao()))
        return std::nullopt;
    zv::db::Transacao t(zv::dominio::conexao());
    // One classification per code however many stations register it at the same moment.
    zv::db::travaAteOFim(t.db(), QStringLiteral("ClFiscal.cdClassificacao"));
    // The search must come after the lock: done earlier, two stations could both find nothing and
    // both insert.
    std::optional<TNcm> existente = TDaoNcm::GetNCM(codigo);
    if (!existente) {
        TNcm novo;
        novo.setncm(codigo);
        // The list's description is cut to the width of dsClassificacao, so a long one still fits
        // the column.
        novo.setdescricao(cortaCaracteres(TDaoNcmOficial::descricao(codigo),
                                          zv::db::larguraDe(QStringLiteral("ClFiscal"), QStringLiteral("dsClassificacao"))));
        existente = TDaoNcm::inserirNCM(novo);
    }
    // Reached as well when the classification already existed and nothing was written; this ends
    // the transaction and with it the lock.
    t.confirma();
    return existente;
}

// Answers false only when the list has rows; with an empty list even malformed text raises the
// error.
bool TNegNcm::ValidarNCM_ReceitaFederal(const QString& ncm)
{
    const QString codigo = TDaoNcmOficial::codigo(ncm);
    if (!codigo.isEmpty() && TDaoNcmOficial::vigente(codigo, zv::db::Relogio::dataExecucao()))
        return true;
    // A code not found only counts as invalid when there is a list to look it up in.
    if (TDaoNcmOficial::quantidade() == 0)
        throw zv::Erro(QStringLiteral("A tabela oficial de NCM ainda não foi importada. Importe a tabela NCM vigente "
                                      "publicada pelo governo federal para validar o código."));
    return false;
}
