#pragma once
#include "dialogs/busca/FormBusca.h"

#include <QString>
#include <optional>

namespace zv::cadprodutos {

// The row picked in a classification look-up. For an NCM: its key, the NCM, the PIS and COFINS
// rates and the PIS situation text ("01 - Operação tributável"); for a service: its key and
// classification; for a CEST: its id (codigo) and the CEST code (classificacao).
struct ClassificacaoEscolhida {
    QString codigo;
    QString classificacao;
    double nrPis = 0;
    double nrCofins = 0;
    QString dsPis;

    // The two-digit situation (characters 1 to 2 of dsPis) and its description (characters 6 to 45).
    QString cstPis() const { return dsPis.left(2); }
    QString descricaoCstPis() const { return dsPis.mid(5, 40); }
};

// The three classification look-ups share controls and keys: the filter box EdtConsulta (the
// text followed by "%", "%" at its start matching anywhere), the search field CbxPesquisa (second
// entry at opening), the hint LblMdConsulta, the list DBGrid1 and "Listados--> " in LblListados.
// Up/Down move the list, Enter or a double click picks the current row, Esc gives up (also in
// CbxPesquisa where the dialog allows it). Giving up returns nothing: the caller keeps what it had.
class TConsultaClassificacao : public TFormBusca {
    Q_OBJECT
public:
    struct Definicao;
    const std::optional<ClassificacaoEscolhida>& escolhido() const { return m_escolhido; }

    QComboBox* CbxPesquisa;
    QLabel* LblMdConsulta;

protected:
    TConsultaClassificacao(QWidget* pai, const Definicao& d);
    void MontaConsulta(zv::db::Consulta& consulta, int modo, const QString& texto, int situacao) override;
    void Escolhe(int codigo) override;
    QStringList titulos() const override;
    void ModoAlterado() override;
    bool eventFilter(QObject* alvo, QEvent* e) override;

private:
    void aposPesquisa();

    const Definicao& m_def;
    std::optional<ClassificacaoEscolhida> m_escolhido;
};

// NCM look-up over ClFiscal ("Código", "NCM" at opening, "Descrição do NCM").
class TClass_Fiscal : public TConsultaClassificacao {
    Q_OBJECT
public:
    explicit TClass_Fiscal(QWidget* pai);
};

// Service classification look-up over ClServico.
class TClass_Servico : public TConsultaClassificacao {
    Q_OBJECT
public:
    explicit TClass_Servico(QWidget* pai);
};

// CEST look-up over TB_CEST (no Esc in the search field, a click on the list keeps the focus).
class TfrmListaCEST : public TConsultaClassificacao {
    Q_OBJECT
public:
    explicit TfrmListaCEST(QWidget* pai);
};

// Show the look-up modally; the picked row, or nothing when the user gave up.
std::optional<ClassificacaoEscolhida> ConsultaClassificacaoFiscal(QWidget* dono);
std::optional<ClassificacaoEscolhida> ConsultaClassificacaoServico(QWidget* dono);
std::optional<ClassificacaoEscolhida> ConsultaCEST(QWidget* dono);

} // namespace zv::cadprodutos
