#pragma once
#include "platform/report/Relatorio.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <memory>

// What a pre-printed slip form is filled with.
struct TDadosBloquete {
    int banco = 6;            // the form: 0 Brasil, 1 Sudameris, 2 Itaú, 3 Caixa Econômica, 4 Bradesco,
                              // 5 Nordeste / Unibanco, 6 Banese, 7 HSBC
    QString localPagamento;   // printed on the Nordeste / Unibanco form only
    QDate vencimento;
    QDate dataDocumento;
    QString documento;        // "Nº do Documento"; empty: the marked documents go into the cells
    QStringList documentos;   // the marked rows' documents, in grid order (ten at most)
    QString valor;            // "Valor R$" as shown
    QString mensagem1;
    QString mensagem2;
    QString nome;
    QString endereco;
    QString complemento;      // CEP and state
    QString bairro;           // complement, district and city
    QString cpfCnpj;
};

// The filled form on the bank's pre-printed slip: one page 210 mm wide (98, 101 or 102 mm high by
// form) with free-standing fields placed where that bank's form expects them.
class TFrmRelBloquetes {
public:
    explicit TFrmRelBloquetes(const TDadosBloquete& dados);
    zv::rel::Relatorio& relatorio() { return *m_rel; }
    // The form's paper height in mm.
    static double alturaPapel(int banco);

private:
    std::unique_ptr<zv::rel::Relatorio> m_rel;
};
