#pragma once
#include "frame/forms/TelaMdi.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QFrame;
class QGridLayout;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;

// "Relatório do Movimento": the base of the movement report filter screens (analytic entries,
// customer and supplier statement). Never opened by itself. It holds the controls the screens
// place and caption, pairs each name list with its code list (equal positions name the same
// person, product or group: a name chosen shows its code, a code typed finds its name), shows
// the hour fields while the hour box is ticked and opens the help on F1.
class TFrmEntSaid : public TTelaMdi {
    Q_OBJECT
public:
    explicit TFrmEntSaid(QWidget* parent = nullptr);

    // The pairing handlers; a descendant may call them from its own.
    void CBClienteChange();
    void CBClienteExit();
    void CBnmProdutoChange();
    // Leaving the second name list: a name typed over the choice gives its row's code, or none.
    void CBnmProdutoExit();
    // The code look-ups; false when the typed code is in no row (the message was shown).
    bool CBCodigoCliExit();
    bool CBCdProdutoExit();
    void ChkhoraClick();
    void Ajuda2Click();

    QFrame* Label3;
    QFrame* Shape1;
    QLabel* Label5;
    QLabel *Label9, *Label10, *LblCliente, *Label4, *LblGruProd, *LblCodigo, *Label1, *Label2, *Label8, *Label6, *Label7,
        *LblLote, *LblTributacao;
    QComboBox *RDGSelecao, *RDGTipo, *CBCliente, *CBCodigoCli, *CBnmProduto, *CBCdProduto, *CbxTributacao;
    QDateEdit *DTinicial, *DTfinal;
    QCheckBox* Chkhora;
    QLineEdit *MskEdtHora1, *MskEdtHora2, *EdtLancamento, *EdtCFOP, *EdtSerie, *edtLote;
    QCheckBox *CkbServicos, *CheckBox1, *CheckBox2, *CkbCancelados, *CkbCFOPs, *ckbExibirDadosHospitalares;
    QPushButton *BitBtn1, *BitBtn2;
    QMenu* PopupMenu2;

    // The colours of a code list while it cannot be used and while it can.
    static void corCodigo(QComboBox* lista, bool utilizavel);

protected:
    // The grid the controls sit in (a descendant rearranges it).
    QGridLayout* grade() const { return m_grade; }
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    bool procuraCodigo(QComboBox* codigos, QComboBox* nomes, const QString& mensagem, bool voltaSoHabilitada);
    QGridLayout* m_grade = nullptr;
    bool m_avisando = false;
};
