#pragma once
#include <QDialog>
#include <QPointer>
#include <QString>
#include <functional>
#include <optional>

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class TEsperaTentativas;

namespace zv::vendas {

class TVendaEmLiberacao;
class TBaixaEmLiberacao;

// The supervisor authorisation: a second person types his login and password to release what the
// operator's rights do not cover. The release kind is the frame's one-character
// TFormPrincipal::TipoLiberacaoTexto, set by the caller before opening:
//   "0" a sale discount (tag 613 within the configured maximum, 615 above it);
//   "1", "5" a discount on instalments of the settlement (tag 614; "5" asks a percentage);
//   "7" a bank-transfer payment (tag 852; a grant zeroes TFormPrincipal::TipoLiberacao).
// The password is checked by user and hash (TFormLiberaAutorizacao::Verifica), refusals count
// against the supervisor releases' shared limit and are logged without what was typed.
class TFrmCancelamentoVenda : public QDialog {
    Q_OBJECT
public:
    explicit TFrmCancelamentoVenda(QWidget* pai);
    ~TFrmCancelamentoVenda() override;

    QLabel* lblBanner;
    QLabel* Label2;
    QLineEdit* EdtUsuario;
    QLabel* Label1;
    QLineEdit* EdtSenha;
    QLabel* LblAguarde;
    QLabel* Label3;
    // The pop-up menu's one item "Ajuda..." (F1) has no help topic here: choosing it does nothing.
    QMenu* PopupMenu1;
    QAction* F1Ajuda1;

    void defineVenda(TVendaEmLiberacao* venda) { m_venda = venda; }
    void defineBaixa(TBaixaEmLiberacao* baixa) { m_baixa = baixa; }

    // Enter in the password: the check and, on a grant, its effect.
    void EdtSenhaKeyPress();
    // Esc: the refusal's effect, then the dialog closes.
    void Cancela();

    // The tag a kind "0" release asks: 613 when the configured maximum covers the discount, else 615.
    static QString tagDesconto(const QString& descontoTexto);

    // The percentage of a kind "5" release (none when the box is cancelled); tests replace it.
    using PedePercentual = std::function<std::optional<QString>(QWidget* pai)>;
    static PedePercentual& pedePercentual();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void concede(int cdSupervisor);
    void concedeBaixa();

    TVendaEmLiberacao* m_venda = nullptr;
    TBaixaEmLiberacao* m_baixa = nullptr;
    TEsperaTentativas* m_espera = nullptr;
    bool m_encerrada = false;
};

// Opens the dialog for a kind "1" or "5" release over the settlement screen: the screen is
// disabled, the banner "< Liberar desconto na(s) parcelas(s) >", shown without waiting; the dialog
// frees itself on closing and enables the screen again.
TFrmCancelamentoVenda* abreLiberacaoBaixa(TBaixaEmLiberacao* baixa, const QString& tipo, QWidget* pai);

// Registers the dialog as the main window's release screen (kind 7).
void registraTelaLiberacao();

} // namespace zv::vendas
