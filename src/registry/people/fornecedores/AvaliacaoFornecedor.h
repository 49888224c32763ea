#pragma once
#include "people/fornecedores/GravacaoFornecedor.h"

#include <QObject>
#include <QPointer>

class QAbstractButton;
class QLabel;
class QLineEdit;
class QRadioButton;
class QWidget;

// The supplier evaluation: "Avaliação Fornecedor" scores a supplier on five criteria,
// "Avaliação Prestadores" scores it as a service provider on three; each page sums its points and
// derives a classification from 1 "Qualificação Plena" to 4 "Reprovado". The points and the
// supplier classification live in the supplier's Pessoa row.
namespace zv::cadastros::fornecedores {

// The points of both pages, as numbers.
struct TPontosAvaliacao {
    // "Avaliação Fornecedor": maxima 5, 10, 15, 20, 25 (total 75).
    double atendimento = 0;     // nrAtendimento
    double comprometimento = 0; // nrCompetitividade
    double pontualidade = 0;    // nrPontualidade
    double naoConformidade = 0; // nrConformidade
    double qualidade = 0;       // nrQualidade
    // "Avaliação Prestadores": maxima 5, 15, 25 (total 45).
    double atendPrestador = 0; // nrAtend
    double pontPrestador = 0;  // nrPont
    double qualPrestador = 0;  // nrQual

    double totalFornecedor() const;
    double totalPrestador() const;
};

// Classification code (1 to 4) of a supplier total (75 / 50 / 30) and of a provider total (40 / 25 / 15).
int classificacaoFornecedor(double total);
int classificacaoPrestador(double total);

// The first points value above its field's maximum refuses (Aviso "Ultrapassou a faixa de
// pontuação. Tente novamente", the field's objectName); none: Ok.
TRespostaFornecedor verificaPontos(const TPontosAvaliacao& pontos);

// Writes the points and the supplier classification (code into both nrClassificacao and
// dsClassificacao) into the person's row in one transaction, after verificaPontos. `novo`: the
// screen is in state Novo ("Dados Salvos!" / "Não foi possivel Salvar os dados!"), else the
// change ("Alteração ok!" / "Não foi possivel Alterar os dados!", also marking the five criteria
// as applying).
TRespostaFornecedor gravaAvaliacao(int cdPessoa, const TPontosAvaliacao& pontos, bool novo);

// The two evaluation pages for the supplier screen's page control. The pages are created without a
// parent: add them to the page control (which then owns them); pages never added are deleted with
// this object.
class TAvaliacaoFornecedor : public QObject {
    Q_OBJECT
public:
    explicit TAvaliacaoFornecedor(QObject* parent = nullptr);
    ~TAvaliacaoFornecedor() override;

    QWidget* paginaFornecedor() const;  // "Avaliação Fornecedor" (objectName "TbAvaliacao")
    QWidget* paginaPrestadores() const; // "Avaliação Prestadores" (objectName "TbPrestadores")
    static QString tituloFornecedor();  // "Avaliação Fornecedor"
    static QString tituloPrestadores(); // "Avaliação Prestadores"

    // Where the focus goes after the last points field of a page (when enabled).
    void defineBotaoSalvar(QAbstractButton* botao);

    // Loads the person's name and points into both pages and recomputes both totals.
    void carrega(int cdPessoa);
    // The eight points fields read-only / editable.
    void bloqueia();
    void libera();

    // The points as the fields hold them now, the supplier classification shown, the code loaded.
    TPontosAvaliacao pontos() const;
    int classificacao() const;
    int cdPessoa() const { return m_cdPessoa; }

    // The evaluation save: refuses points above a maximum (message, field focused), else writes
    // and shows the answer. True when saved.
    bool salva(bool novo);

private:
    void montaFornecedor();
    void montaPrestadores();
    void totaliza();
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void saiCampo(QLineEdit* campo);

    QPointer<QWidget> m_paginaFornecedor;
    QPointer<QWidget> m_paginaPrestadores;
    QPointer<QAbstractButton> m_botaoSalvar;
    int m_cdPessoa = 0;
    bool m_voltando = false; // a field that refused its value is taking the focus back
    QLabel* m_nomeFornecedor = nullptr;
    QLabel* m_nomePrestador = nullptr;
    QLineEdit* m_pontos[8] = {};       // the eight fields, in TPontosAvaliacao order
    QLineEdit* m_totalFornecedor = nullptr;
    QLineEdit* m_totalPrestador = nullptr;
    QRadioButton* m_classeFornecedor[4] = {};
    QRadioButton* m_classePrestador[4] = {};
};

} // namespace zv::cadastros::fornecedores
