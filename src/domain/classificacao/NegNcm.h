#pragma once
#include "domain/classificacao/Ncm.h"

#include <QList>
#include <QString>
#include <optional>

// Rules of the fiscal classifications: the data-access operations, plus the validation of an
// NCM code against the official list.
class TNegNcm {
public:
    TNegNcm() = delete;

    static std::optional<TNcm> GetNCM(const QString& ncm);
    static TNcm GetNCM(int cdCodigo);
    static QString getNCMProduto(int cdProduto);
    static QString getCstPis(int cdProduto);
    static QString getDescricaoCst(const QString& CST);
    static QString getDescricaoCst_PIS(const QString& CST);
    static QList<TNcm> GetNCMsVinculadosAosProdutos();
    static std::optional<TNcm> inserirNCM(const TNcm& ncm);
    static bool updateNcmAliquotaPisCofins(const TNcm& ncm);

    // True when `ncm` (punctuation ignored: "0101.21.00" is "01012100") has 8 digits and is in the
    // official NCM list in force on the run date. Raises zv::Erro while the list is empty (it has
    // never been imported), since then no code could be told valid.
    static bool ValidarNCM_ReceitaFederal(const QString& ncm);
    // Imports the official NCM list (see TDaoNcmOficial::importa).
    static int importaNcmOficial(const QString& caminho);

    // A typed NCM against the official list, for the screens: in force on the run date, not in it
    // (or not in force, or not 8 digits), or no list to tell by (an empty table).
    enum class SituacaoOficial { Vigente, ForaDaLista, SemLista };
    static SituacaoOficial situacaoOficial(const QString& ncm);
    // The official list's description of the code (empty when it is not listed).
    static QString descricaoOficial(const QString& ncm);
    // The store's classification of an NCM of the official list: the existing one, or a new one
    // under the list's description (inserirNCM's tax data) when the store has none. Two stations
    // registering the same code at once get one classification. None when the code is not in
    // force in the list.
    static std::optional<TNcm> classificacaoDaListaOficial(const QString& ncm);
};
