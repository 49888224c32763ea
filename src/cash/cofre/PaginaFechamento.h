#pragma once
#include "cash/cofre/ConsultasCofre.h"
#include "cash/cofre/FechamentoDiario.h"
#include "cash/resumos/ResumoCaixa.h"
#include "frame/forms/CopiaTela.h"

#include <QWidget>
#include <functional>
#include <optional>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace zv::caixa {

// "&Fechamento Diário": the day's entries of one operator or of all, the conference against what
// the operator handed in and the carrying of the day's balances into the safe's book.
class TPaginaFechamento : public QWidget {
    Q_OBJECT
public:
    explicit TPaginaFechamento(QWidget* parent = nullptr);

    // The operators of the list page's period; "<Todos>" is added last.
    void defineOperadores(const QList<ItemCodigo>& operadores);
    // The screen's reset: every amount of the page to "0,00" (the received amounts too); the
    // import is forgotten, so the carrying waits for the next one.
    void zera();

    void Button1Click(); // "Importar Lançamentos"
    void Button2Click(); // "Atualizar Saldos no Cofre"
    void ConfereValores();
    // "Salvar Resumo" on only with an operator and something received; off, the differences read "0,00".
    void HabilitaSalvarResumo();
    // "Salvar Resumo": the operator's summary of the day (one row per operator and day).
    void SalvaResumoCaixa();

    const TEstadoFechamento& estado() const { return m_estado; }

    QDateEdit* DtData1;
    QComboBox* ComboBox1;
    QLineEdit* Edit15;
    QLineEdit *Edit1, *Edit4, *Edit5, *Edit6, *Edit8, *Edit7;
    QLineEdit *LblLED, *LblLEC;
    QLineEdit *Edit9, *Edit12, *Edit10, *Edit13, *Edit11, *Edit14;
    QLineEdit *LblLRD, *LblLRC;
    QLineEdit *Edit16, *Edit17;
    QLabel *LblDinheiro, *LblCheque;
    QLabel *Label63, *Label64;
    QPushButton* BtnResumo;
    QPushButton* Button1;
    QPushButton* Button2;
    QPlainTextEdit* Memo3;
    // The screen's reset (it zeroes the list page's boxes too and calls zera()); without a
    // screen, zera() alone.
    std::function<void()> zeraTela;
    // "&Salvar" and "&Cancelar" of the screen: the carrying disables them.
    QPushButton* botaoSalvar = nullptr;
    QPushButton* botaoCancelar = nullptr;

private:
    void reinicia();
    void ComboBox1Change();
    void DtData1Change();
    void recebidoExit(QLineEdit* campo);
    void mostraImportacao(const ImportacaoFechamento& f);
    void atualizaBotoes();
    // Reads the chosen operator's summary of the day as stored: the copy "Salvar Resumo" compares
    // with. The received boxes are typed over it (they show it after a refusal).
    void carregaResumo();
    // The received amounts of a stored summary in their boxes (zero without one).
    void mostraResumo(const std::optional<ResumoDia>& resumo);
    QString nomeResumo() const;

    TEstadoFechamento m_estado;
    TCopiaTela<std::optional<ResumoDia>> m_resumo;
};

} // namespace zv::caixa
