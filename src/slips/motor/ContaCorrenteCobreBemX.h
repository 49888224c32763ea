#pragma once
#include "domain/caixa/Banco.h"
#include "slips/motor/ComponenteBoleto.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <deque>

namespace zv::boletos {

// The second slip screen's slip component (`CobreBemX.ContaCorrente`), an adapter over the
// program's own slip engine: the screen sets the account and adds documents as texts (amounts
// with two decimals and a comma, dates "DD/MM/YYYY"), then prints them or writes the remittance
// file. One instance per action. Every failure is a zv::Erro with its message.
class TContaCorrenteCobreBemX {
public:
    struct TDadoLivre {
        QString Nome;
        QString Valor;
    };
    struct TPadroesDocumento {
        QString Demonstrativo;
        QString InstrucoesCaixa; // "<br>" breaks a line
    };
    struct TDocumentoCobranca {
        QString NumeroDocumento;
        QString TipoDocumentoCobranca;
        QString NomeSacado;
        QString CPFSacado;
        QString EnderecoSacado;
        QString BairroSacado;
        QString CidadeSacado;
        QString EstadoSacado;
        QString CepSacado;
        QString ValorDocumento;
        QString ValorDesconto;
        QString NossoNumero;
        QString DataDocumento;
        QString DataVencimento;
        QString DataProcessamento;
        QString AcaoCobrancaRemessa; // the bank's movement code ("01" entry, "02" write-off …)
        double DiasProtesto = 0;
        double PercentualJurosDiaAtraso = 0;
        double PercentualMultaAtraso = 0;
        TPadroesDocumento PadroesBoleto;
        QList<TDadoLivre> MeusDados;    // printed under the instructions as "Nome: Valor"
        TDadoLivre& AdicionaMeuDado() { MeusDados.append(TDadoLivre()); return MeusDados.last(); }
    };
    struct TArquivoRemessa {
        QString Diretorio;
        QString Arquivo;
        QString Layout;          // "CNAB400", "CNAB240" or the account's layout name holding 400 or 240
    };
    struct TPadroesBoletoImpresso {
        QString ArquivoLogotipo;
        QString CaminhoImagensCodigoBarras;
        QString LayoutBoleto;    // a name of LayoutsBoleto(); empty: the first
        QString NomeImpressora;
    };

    // The component for the bank of `banco` (its registered settings); the screen's own values
    // (agency, account, assignor code) override them.
    explicit TContaCorrenteCobreBemX(const TBanco& banco);

    QString CodigoAgencia;
    QString NumeroContaCorrente;
    QString CodigoCedente;
    QString OutroDadoConfiguracao1; // bank 001: the portfolio variation ("019")
    TArquivoRemessa ArquivoRemessa;
    TPadroesBoletoImpresso PadroesBoletoImpresso; // reached as PadroesBoleto.PadroesBoletoImpresso

    // The slip layout names in a fixed order; index 0 is the default.
    static QStringList LayoutsBoleto();
    // A new document of the list (stays valid while the component lives).
    TDocumentoCobranca& AdicionaDocumentoCobranca();
    int QuantidadeDocumentos() const { return int(m_documentos.size()); }

    // Previews (through TNEGBoleto's preview) and prints every document.
    void ImprimeBoletos();
    // Prints on the printer named NomeImpressora without preview; a name ending in ".pdf" (or a
    // PDF printer without its own folder) gives the PDF file instead. Answers what was written.
    QString ImprimeBoletosSemPreview();
    // Writes the remittance Diretorio + Arquivo in Layout; answers its path.
    QString GravaArquivoRemessa();

    // The engine's component with one title per document (texts converted and checked).
    TComponenteBoleto componente() const;

private:
    TBanco m_banco;
    std::deque<TDocumentoCobranca> m_documentos;
};

} // namespace zv::boletos
