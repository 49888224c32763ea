#pragma once
#include "frame/forms/MdCadastro.h"

#include <QPointer>

class QButtonGroup;
class QGroupBox;
class QLabel;
class TFrmEntradas;

namespace zv::recebimento {

// "Consulta Pedido": the items of the receipt supplier's open purchase orders that are not yet on
// the receipt; Enter copies the chosen item into the receipt's item panel and links the receipt to
// its order (once linked, only that order is listed). Only the list page; Novo, Salvar, Alterar,
// Excluir and Cancelar stay off. The receipt screen hands itself over in the property
// "telaEntrada" (with "cdPessoa" and "Codigos_Selecionados") before showing it.
class TFrmCdConsultaPedido : public TFrmMdCadastro {
    Q_OBJECT
public:
    explicit TFrmCdConsultaPedido(QWidget* parent = nullptr);

    QGroupBox* RadioGroup1;
    QButtonGroup* botoesModo;
    QLineEdit* EdtPedido;
    QLabel* LblForn;
    QLabel* LblListados;

    TFrmEntradas* entrada() const { return m_entrada; }
    void RadioGroup1Click(int modo);
    void EdtPedidoExit();
    // Enter in the search box: the current row into the receipt; Escape: nothing taken.
    void TomaLinha();
    void Cancela();
    void EdtConsultaKeyDown(int tecla) override;

protected:
    void FormCreate() override;
    void FormActivate() override;
    void FormClose() override;
    void MontaConsulta(zv::db::Consulta& consulta, int campoFiltro, const QString& texto) override;
    bool eventFilter(QObject* alvo, QEvent* e) override;

private:
    QPointer<TFrmEntradas> m_entrada;
    int m_cdPessoa = 0;
    QString m_codigos;
    int m_casasPreco = 2;
};

} // namespace zv::recebimento
