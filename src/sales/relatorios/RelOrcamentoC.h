#pragma once
#include "frame/forms/MdRel.h"

#include <QDate>
#include <QStringList>

// "Impressão de Orçamento": the customer quote on A4 right after its save, as stored plus what
// is still on the quote screen (customer address, delivery forecast, observation, payment text,
// key), handed in through `TelaOrcamento`.
class TFrmRelOrcamentoC : public TFrmMdRel {
    Q_OBJECT
public:
    explicit TFrmRelOrcamentoC(QWidget* parent = nullptr);

    struct TelaOrcamento {
        int nrOrcamento = 0;
        QString cdCliente, nmCliente;
        QString endereco, cep, cidade, bairro, telefone;
        QDate previsao;
        QStringList observacao;
        QString pagamento;
        QString chave;
        bool logo = false;                 // CBXLogo
        bool fornecedorFabricante = false; // CheckBox1
    };
    // Reads the quote's lines and sets the labels; preview afterwards.
    void prepara(const TelaOrcamento& tela);

    zv::rel::Elemento *QRImgLogo, *QrlCnpj, *QRLblReimpressao, *QRDBEmissao, *QrlnrOrcamento, *QrlVendedor, *QrlValidade,
        *QrlCliente, *QrlEndereco, *QrlTelefone, *QrlBairro, *QrlCidade, *QrlCep, *QRLblFornecedor, *QRLblFabricante;
    zv::rel::Banda* QRBand1;
    zv::rel::Elemento *QREQtd, *QREPreco, *QRETotal, *QRExpr4, *QRExpr5;
    zv::rel::Banda* QRBand2;
    zv::rel::Elemento *QREDesconto, *QRESubTotal, *QRETotalG, *qrlPromocional, *QRLblPrevisao, *QrLblFPagamento, *QrlChave,
        *QRMemo1;

private:
    void posicionaEmpresa(bool comLogo);
};
