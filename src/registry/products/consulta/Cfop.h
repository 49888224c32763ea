#pragma once
#include "frame/forms/MdCadastro.h"
#include "products/consulta/NEGCFOP.h"

#include <QPointer>
#include <QString>

class TGrupoOpcoes;

namespace zv::cadprodutos {

// The screen that receives the chosen CFOP. The look-up holds the screen through a QPointer: a
// screen closed while the look-up is open is never called.
class ChamadorCFOP {
public:
    virtual ~ChamadorCFOP() = default;
    // Enter on a listed row (kind 2–5: the caller fills its fields as its kind says).
    virtual void recebeCfop(int tipo, const QString& cdCFOP, const QString& cdSubCFOP, const QString& natureza) = 0;
    // Esc: the caller clears its CFOP fields.
    virtual void cancelaCfop(int tipo) { Q_UNUSED(tipo); }
    // The look-up closed (by any way): the caller takes its window back.
    virtual void cfopFechado() {}
};

// "Consulta de CFOP".
class TFrmCFOP : public TFrmMdCadastro {
    Q_OBJECT
public:
    explicit TFrmCFOP(QWidget* parent = nullptr);

    // 2, 3: the invoice CFOP; 4, 5: the line CFOP (entry CFOPs only). 0: every CFOP.
    int vTipoForm = 0;
    void defineChamador(QWidget* tela, ChamadorCFOP* chamador);

    // Lists again for the kind, the search item and the filter text.
    void AtualizaQryConsulta();
    void SelecionaItem(int item); // F2, F3, F4
    void LimpaTextoPesquisa();    // Alt+Backspace
    void Seleciona();             // Enter in the filter box
    void Cancela();               // Esc in the filter box

    TGrupoOpcoes* RadioGroup1;
    QLabel* LblListados;

protected:
    void EdtConsultaChange() override { AtualizaQryConsulta(); }
    void DBGrid1DblClick() override {}
    void FormClose() override;
    bool eventFilter(QObject* alvo, QEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    QPointer<QWidget> m_tela;
    ChamadorCFOP* m_chamador = nullptr;
};

// Opens the CFOP look-up for a calling screen (non-modal) with its kind and lists.
TFrmCFOP* AbreConsultaCfop(QWidget* telaChamadora, ChamadorCFOP* chamador, int vTipoForm);

} // namespace zv::cadprodutos
