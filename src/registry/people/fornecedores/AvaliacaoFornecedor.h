#pragma once
#include "people/fornecedores/GravacaoAvaliacao.h"
#include "frame/forms/CopiaTela.h"

#include <QObject>
#include <QPointer>
#include <QStringList>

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
    // The supplier's name and points as the pages show them: read at the load (as stored then
    // after a refusal), what was saved after a save.
    struct TAvaliacaoMostrada {
        QString nome;
        QStringList textos; // the eight fields' texts (empty: a point never given)
    };
    static TPontosAvaliacao pontosDe(const QStringList& textos);
    void mostra(const TAvaliacaoMostrada& a);
    QString registro() const;

    int m_cdPessoa = 0;
    TCopiaTela<TAvaliacaoMostrada> m_copia;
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
