#pragma once
#include "frame/forms/TelaMdi.h"

#include <optional>

class ConsultaPreparada;
class QComboBox;
class QDateEdit;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;
class TGrupoOpcoes;

// The filter screen the absence reports share: a radio group of filter kinds, a name box whose
// choice fills the code box, a period and the print and exit buttons. Each screen adds its own
// options between the name box and the period.
class TFrmFiltroAbstencao : public TTelaMdi {
    Q_OBJECT
public:
    // The code of the chosen name; none while the code box is empty.
    std::optional<int> codigo() const;
    // The chosen entry's name, the one the code came from (empty without a choice).
    QString nomeEscolhido() const;

    TGrupoOpcoes* RgOpcao;
    QLabel* Label1;
    QComboBox* CmbNome;
    QLineEdit* EdtCodigo;
    QDateEdit *DtInicial, *dtFinal;
    QPushButton *BitBtn1, *BitBtn2;

protected:
    TFrmFiltroAbstencao(const char* nome, const QString& titulo, const QString& painel, const QStringList& tipos,
                        const QString& rotuloPeriodo, QWidget* parent);
    void FormCreate() override;
    // Empties the name and code; without a list (kind "&Nenhum") the name box is disabled, else it is
    // enabled, focused and filled with the names of the statement (name, code).
    void preparaNome(const ConsultaPreparada* nomes);
    // Shows the message and puts the focus on the name box, its text selected.
    void pedeNome(const QString& mensagem);
    virtual void RgOpcaoClick() = 0;
    virtual void BitBtn1Click() = 0;

    QVBoxLayout* raiz;
    // Where a screen adds its options.
    QVBoxLayout* opcoes;
};
