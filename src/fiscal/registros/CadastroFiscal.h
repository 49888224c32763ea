#pragma once
#include "fiscal/registros/RegrasRegistros.h"
#include "frame/forms/MdCadastro.h"
#include "platform/core/Currency.h"

#include <QStringList>
#include <functional>
#include <optional>

class QLabel;
class QLineEdit;

// The messages of a save that did not happen: the insert's (a warning) and the change's; an
// insert that throws goes to the error log under `origemErro` when one is given.
struct TextosGravacao {
    QString inclusaoFalhou{};
    QString alteracaoFalhou{};
    QString origemErro{};
};

// A message of the delete's outcome: shown as a warning when `alerta`, else as information.
struct AvisoExclusao {
    QString texto;
    bool alerta = false;
};

// The delete's question and the message of each outcome.
struct TextosExclusao {
    QString pergunta;
    QString excluido;
    AvisoExclusao emUso;
    AvisoExclusao naoExcluido;
};

// The base of the tax registry screens: the print page and its button hidden, builders of the
// data page's fields, field exits, number fields with the decimal comma, list columns hidden
// after every listing, and the save, delete, refusal and key flows the registries share (each
// screen gives its texts and writes).
class TFrmCdFiscal : public TFrmMdCadastro {
    Q_OBJECT
public:
    explicit TFrmCdFiscal(QWidget* parent = nullptr);

    // The size the pages need once their fonts and styles apply (the radio groups and wrapped
    // captions grow then): the window opens without scroll bars.
    QSize sizeHint() const override;

    void BtnMdExcluirClick() override;

protected:
    // An edit placed directly on the data page (so the required-field check sees it).
    QLineEdit* campoDados(const char* nome, int tamanho, const QString& dica = {});
    QLabel* rotuloDados(const char* nome, const QString& texto, QWidget* campo);
    // A rate field bound to its column (frame/forms/CampoNumero: ligaNumeroAColuna as a rate with
    // `casas` decimals): the column's length, the rate key filter and the exit check of the one
    // reader of typed numbers.
    QLineEdit* campoNumero(const char* nome, const QString& tabela, const QString& coluna, int casas, const QString& dica = {});
    static int largura(const QWidget* w, int caracteres);
    // Hides the list columns of these names after every listing.
    void escondeColunas(const QStringList& colunas);
    // Runs `acao` whenever the focus leaves the field for another field of the screen.
    void aoSair(QWidget* campo, std::function<void()> acao);
    // The field's number, read by the one reader of typed numbers with the field's rule; an empty
    // field reads as zero when `vazioZero`. A text that is not a number (or has more decimals than
    // the field takes) is refused: the user is told naming the field, the field keeps its text and
    // takes the focus.
    std::optional<zv::Currency> numeroDoCampo(QLineEdit* campo, bool vazioZero = true);
    // The number a field holds, or none when it holds none (no message: for the screen's own
    // computations while the user types).
    static std::optional<zv::Currency> numeroLido(const QLineEdit* campo);
    // The number a checked field holds, for the write (zero when it holds none).
    static double numeroGravado(const QLineEdit* campo);
    // A field the screen fills itself, tinted as a hint so it reads apart from what is typed.
    void pintaCampoCalculado(QWidget* campo) const;
    // Whether the save or delete failed because the connection was lost (the user was told).
    static bool conexaoPerdida();

    // The save: `grava` writes (answering false when the row to change is gone). A write that
    // did not happen cancels the edit, tells the user and lists again; one that did says
    // "Inclusão Ok!" or "Alteração Ok!". A lost connection only tells that. Answers whether it wrote.
    bool gravaRegistro(bool inclusao, const std::function<bool()>& grava, const TextosGravacao& textos);
    // The same with the insert (which writes or throws) and the change apart.
    bool gravaRegistro(bool inclusao, const std::function<void()>& inclui, const std::function<bool()>& altera,
                       const TextosGravacao& textos);
    // The save of a row the database numbers: `inclui` answers the new row's identity, `altera`
    // changes row `id`; once written the identity is shown in `campoId` and answered.
    QVariant gravaNumerado(bool inclusao, qint64 id, QLineEdit* campoId, const std::function<qint64()>& inclui,
                           const std::function<bool(qint64)>& altera, const TextosGravacao& textos);
    // The delete: asks (the default answer is no), then runs `exclui`; nothing when the user says
    // no or the connection was lost, else the outcome (a failure that is not the connection
    // counts as not deleted). `excluiRegistro` also shows the outcome's message, lists again and
    // gives the focus to `foco` (when given); it answers whether the row was deleted.
    std::optional<zv::fiscal::registros::Exclusao> confirmaExclusao(const QString& pergunta,
                                                                    const std::function<zv::fiscal::registros::Exclusao()>& exclui);
    static void informaExclusao(zv::fiscal::registros::Exclusao fim, const TextosExclusao& textos);
    bool excluiRegistro(const TextosExclusao& textos, const std::function<zv::fiscal::registros::Exclusao()>& exclui,
                        QWidget* foco = nullptr);
    // Delete refused before it is asked: while the user has the right `tag` "E" and the current
    // row is in use (`emUso`), Excluir only shows `motivo`.
    void recusaExclusaoEmUso(const QString& tag, std::function<bool()> emUso, const QString& motivo);
    // Excluir always refused with `motivo` (the registries that are a fixed list).
    void recusaExclusao(const QString& motivo);

    // A field refused at the check: the user is told `mensagem` (a warning when `alerta`), the
    // field's text is selected and it takes the focus. Answers false for the check to return.
    static bool recusaCampo(QLineEdit* campo, const QString& mensagem, bool alerta = false);
    // The key is given only on an insert: a change shows its fields read-only (other widgets
    // disabled). When the page is unlocked the focus goes to `focoInclusao` or `focoAlteracao`.
    void defineChave(QList<QWidget*> chave, QWidget* focoInclusao, QWidget* focoAlteracao);
    void HabilitaCampos(bool habilita) override;
    // A label under the list counting its rows ("Listados--> N") after every listing.
    QLabel* contaListados();
    // The screen lists as it is created (on the list page when `naLista`).
    void listaAoCriar(bool naLista = false);
    void FormCreate() override;
    // Activating the window: back to the list page unless a record is being typed; answers
    // whether it went back.
    bool voltaParaLista();

    bool eventFilter(QObject* alvo, QEvent* e) override;

private:
    QStringList m_ocultas;
    QString m_tagEmUso;
    std::function<bool()> m_emUso;
    QString m_motivoEmUso;
    QString m_semExclusao;
    QList<QWidget*> m_chave;
    QWidget* m_focoInclusao = nullptr;
    QWidget* m_focoAlteracao = nullptr;
    bool m_listaAoCriar = false;
    bool m_listaNaPagina = false;
    QList<std::pair<QWidget*, std::function<void()>>> m_saidas;
};
